import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export interface ResolvedOverride {
  content: string;
  source: 'override' | 'default';
}

export const resolveOverrideOrDefault = (path: string, defaultContent: string) =>
  invokeCommand<ApiResponse<ResolvedOverride>>('overrides_resolve_or_default_cmd', { path, defaultContent });

export const ensureOverridesProject = () => invokeCommand<ApiResponse<{ projectId: string }>>('overrides_ensure_project_cmd', {});
export const listOverrideFiles = () => invokeCommand<ApiResponse>('overrides_list_files_cmd', {});
export const getOverrideFile = (path: string) => invokeCommand<ApiResponse>('overrides_get_file_cmd', { path });
export const upsertOverrideFile = (input: Record<string, unknown>) => invokeCommand<ApiResponse>('overrides_upsert_file_cmd', { input });
export const deleteOverrideFile = (path: string) => invokeCommand<ApiResponse>('overrides_delete_file_cmd', { path });
export const runOverridesShellCommand = (input: string) => invokeCommand<ApiResponse>('overrides_run_shell_command_cmd', { input });
