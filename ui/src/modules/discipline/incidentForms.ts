// The discipline page's rules: type labels and chip colours, the form of an
// incident, the payload it sends, the points cell and the search.
import type { ChipProps } from '@mui/material';
import type { JsonObject } from '../../api/commands.generated';
import { putOptionalTexts, studentName } from '../welfare/recordFields';
import { matchesSearch, text, todayUtc } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const incidentTypes: readonly (readonly [type: string, label: string, colour: ChipProps['color']])[] = [
  ['warning', 'Warning', 'warning'],
  ['detention', 'Detention', 'warning'],
  ['suspension', 'Suspension', 'error'],
  ['expulsion', 'Expulsion', 'error'],
  ['behavior_points', 'Behavior points', 'info'],
  ['parent_meeting', 'Parent meeting', 'default'],
  ['commendation', 'Commendation', 'success'],
];
export const incidentStatusColours: Record<string, ChipProps['color']> = { open: 'warning', resolved: 'success', appealed: 'info' };

export const typeLabel = (type: unknown): string => incidentTypes.find(([value]) => value === type)?.[1] ?? '';
export const typeColour = (type: unknown): ChipProps['color'] => incidentTypes.find(([value]) => value === type)?.[2] ?? 'default';

export interface IncidentForm {
  studentId: string;
  incidentDate: string;
  type: string;
  status: string;
  severity: string;
  points: number | null;
  description: string;
  actionTaken: string;
  location: string;
  reportedBy: string;
  parentMeetingDate: string;
  notes: string;
  parentNotified: boolean;
  classId?: unknown;
}

const optionalTexts = ['actionTaken', 'location', 'reportedBy', 'notes'] as const;

export const newIncidentForm = (): IncidentForm => ({
  studentId: '', incidentDate: todayUtc(), type: 'warning', status: 'open', severity: 'medium', points: null, description: '',
  actionTaken: '', location: '', reportedBy: '', parentMeetingDate: '', notes: '', parentNotified: false,
});

export function incidentFormOf(row: Row): IncidentForm {
  return {
    studentId: text(row.studentId),
    incidentDate: text(row.incidentDate).slice(0, 10) || todayUtc(),
    type: text(row.type),
    status: text(row.status),
    severity: text(row.severity),
    points: typeof row.points === 'number' ? row.points : null,
    description: text(row.description),
    actionTaken: text(row.actionTaken),
    location: text(row.location),
    reportedBy: text(row.reportedBy),
    parentMeetingDate: text(row.parentMeetingDate).slice(0, 10),
    notes: text(row.notes),
    parentNotified: Boolean(row.parentNotified),
    classId: row.classId,
  };
}

export const canSaveIncident = (form: IncidentForm) => form.studentId !== '' && form.description.trim() !== '';

/**
 * The payload of the dialog. On an edit, an optional field the user emptied
 * goes as null so that saving clears it; a new incident leaves it out.
 */
export function incidentPayload(form: IncidentForm, original: IncidentForm | null): JsonObject {
  const payload: JsonObject = {
    studentId: form.studentId, incidentDate: form.incidentDate, type: form.type, status: form.status, severity: form.severity,
    description: form.description.trim(),
  };
  putOptionalTexts(payload, form, optionalTexts, original);
  putOptionalTexts(payload, form, ['parentMeetingDate'], original, false);
  if (typeof form.points === 'number' && Number.isFinite(form.points)) payload.points = form.points;
  payload.parentNotified = form.parentNotified;
  if (original && form.classId !== undefined) payload.classId = form.classId as JsonObject[string];
  return payload;
}

/** "+5" above zero, the number itself otherwise, "—" without points. */
export function pointsCell(points: unknown): { text: string; colour: 'error.main' | 'success.main' | 'text.secondary' } {
  if (typeof points !== 'number') return { text: '—', colour: 'text.secondary' };
  if (points > 0) return { text: `+${points}`, colour: 'success.main' };
  return { text: String(points), colour: points < 0 ? 'error.main' : 'text.secondary' };
}

export const searchIncidents = (rows: readonly Row[], search: string): Row[] =>
  rows.filter((row) => matchesSearch(search, [studentName(row), text(row.studentNumber), text(row.description), typeLabel(row.type)]));
