// The figures above the tabs: this month's summary and the "Ops ↔ GL" band's
// two figures in the operations and ledger modes, this term's school
// collections and what the school is owed in the schools mode.
import { useMemo } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { currentMonth } from '../periods';
import { loadSummary } from '../records';
import { feeSums, fixedTermOf, inTerm } from '../schools/schoolPayments';
import { useSchoolOutstanding } from '../schools/useSchoolOutstanding';
import { useSchoolPayments } from '../schools/useSchoolPayments';
import { loadOpsLedgerNet } from './ledgerNet';

export function useOpsHeader(orgId: string) {
  const month = useMemo(() => currentMonth(new Date()), []);
  // A failed summary is said beneath the figures, which show "—".
  const summary = useCommand(() => loadSummary(orgId, month), [orgId, month], { shown: 'inline' });
  const band = useCommand(() => loadOpsLedgerNet(orgId), [orgId]);
  return { summary, band };
}

export function useSchoolsHeader(orgId: string) {
  const { payments, loading, failed, error } = useSchoolPayments(orgId, { shown: 'inline' });
  const owed = useSchoolOutstanding(orgId);
  const sums = useMemo(() => {
    const term = fixedTermOf(new Date());
    return feeSums(payments.filter((p) => inTerm(p.transaction, term, p.date)));
  }, [payments]);
  return { sums, paymentsFailure: failed ? error : null, outstanding: owed.outstanding, loading: loading || owed.loading };
}
