import { envelopeOf, readListOf, readRecord } from '../../api/answers';
import { usersGetMembers } from '../../api/commands.generated';

/** The organisation's members; an empty list when the answer failed. */
export async function getMembers<T = unknown>(): Promise<T[]> {
  const answer = await envelopeOf(usersGetMembers(), readListOf(readRecord));
  return answer.success && answer.data ? (answer.data as T[]) : [];
}

