import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export interface ResolvedOverride {
  content: string;
  source: 'override' | 'default';
}

export const resolveOverrideOrDefault = (path: string, defaultContent: string) =>
  invokeCommand<ApiResponse<ResolvedOverride>>('overrides_resolve_or_default_cmd', { path, defaultContent });
