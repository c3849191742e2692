// Call functions of the organisation commands the pages use.
import { envelopeOf, readListOf, readRecord } from '../../api/answers';
import { orgSearch } from '../../api/commands.generated';

export interface OrgDocument {
  _id?: unknown;
  name?: unknown;
  [key: string]: unknown;
}

export const searchOrgs = (query: string, limit = 10) =>
  envelopeOf<OrgDocument[]>(orgSearch({ query, limit }), readListOf(readRecord));
