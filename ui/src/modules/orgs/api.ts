// Call functions of the organisation commands the pages use.
import { invokeCommand } from '../../api/invokeCommand';
import type { ApiResponse } from '../../api/envelope';

export interface OrgDocument {
  _id?: unknown;
  name?: unknown;
  [key: string]: unknown;
}

export const searchOrgs = (query: string, limit = 10) =>
  invokeCommand<ApiResponse<OrgDocument[]>>('org_search_cmd', { query, limit });
