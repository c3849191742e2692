// The figures above the tabs: this month's summary and the "Ops ↔ GL" band's
// two figures in the operations and ledger modes, this term's school collections and the unpaid
// term fees in the schools mode.
import { useMemo } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { getStudentsWithBalances } from '../../school/api';
import { debtorRows } from '../../fees/debtorRows';
import { currentMonth } from '../periods';
import { loadSummary } from '../records';
import { feeSums, fixedTermOf, inTerm } from '../schools/schoolPayments';
import { useSchoolPayments } from '../schools/useSchoolPayments';
import { loadOpsLedgerNet } from './ledgerNet';

export function useOpsHeader(orgId: string) {
  const month = useMemo(() => currentMonth(new Date()), []);
  const summary = useCommand(() => loadSummary(orgId, month), [orgId, month]);
  const band = useCommand(() => loadOpsLedgerNet(orgId), [orgId]);
  return { summary, band };
}

export function useSchoolsHeader(orgId: string) {
  const { payments, loading } = useSchoolPayments(orgId);
  const balances = useCommand(() => getStudentsWithBalances(), [orgId]);
  const figures = useMemo(() => {
    const term = fixedTermOf(new Date());
    const ofTerm = payments.filter((p) => inTerm(p.transaction, term, p.date));
    const outstanding = debtorRows(balances.data ?? []).reduce((sum, row) => sum + row.remaining, 0);
    return { sums: feeSums(ofTerm), outstanding };
  }, [payments, balances.data]);
  return { ...figures, loading: loading || balances.loading };
}
