// What the school is owed, as /fees shows it: the fee figures' Outstanding
// (the students' term balances and every debt the term leaves out, earlier
// terms' arrears among them). Undefined while it loads or when the figures
// cannot be read (a member without the fees module): no other sum stands in.
import { isRecord } from '../../../api/answers';
import { readFailed, useCommand } from '../../../ui/data/useCommand';
import { getFeeStats } from '../../fees/api';

export function useSchoolOutstanding(orgId: string) {
  const stats = useCommand(() => getFeeStats(), [orgId]);
  const figures = isRecord(stats.data) ? stats.data : {};
  const outstanding = typeof figures.outstanding === 'number' ? figures.outstanding : undefined;
  return { outstanding, loading: stats.loading, failed: readFailed(stats), reload: stats.reload };
}
