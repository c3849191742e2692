// Override files of the caller's company. Answers are checked where they
// come in: an answer of another shape is a failure with a text.
import {
  overridesDeleteFile, overridesGetFile, overridesListFiles, overridesRunShellCommand, overridesUpsertFile,
} from '../../api/commands.generated';
import { envelopeOf, isRecord, readAnything, type Reader } from '../../api/answers';

export interface OverrideFileItem {
  id: string;
  path: string;
  updatedAt: string;
  contentType: string;
}
export interface OverrideFile {
  path: string;
  content: string;
  contentType: string;
  updatedAt: string;
}

const readFileList: Reader<{ files: OverrideFileItem[] }> = (value) =>
  isRecord(value) && Array.isArray(value.files) && value.files.every((f) => isRecord(f) && typeof f.path === 'string')
    ? (value as unknown as { files: OverrideFileItem[] })
    : null;
const readFileAnswer: Reader<{ file: OverrideFile | null }> = (value) =>
  isRecord(value) && (value.file === null || (isRecord(value.file) && typeof value.file.content === 'string'))
    ? (value as unknown as { file: OverrideFile | null })
    : null;

export const listOverrideFiles = () => envelopeOf(overridesListFiles(), readFileList);
export const getOverrideFile = (path: string) => envelopeOf(overridesGetFile({ path }), readFileAnswer);
export const upsertOverrideFile = (input: { path: string; content: string; contentType?: string | null }) =>
  envelopeOf(overridesUpsertFile({ input }), readAnything);
export const deleteOverrideFile = (path: string) => envelopeOf(overridesDeleteFile({ path }), readAnything);
export const runOverridesShellCommand = (input: string) => envelopeOf(overridesRunShellCommand({ input }), readAnything);
