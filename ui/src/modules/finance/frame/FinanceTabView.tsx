// The view of the chosen tab of the chosen mode.
import { DashboardTab } from '../dashboard/DashboardTab';
import { ReportsTab } from '../reports/ReportsTab';
import { FeeCollections } from '../schools/FeeCollections';
import { OutstandingTab } from '../schools/OutstandingTab';
import { SchoolDashboard } from '../schools/SchoolDashboard';
import { OperationsSettings } from '../settings/OperationsSettings';
import { BudgetsTab } from '../tabs/BudgetsTab';
import { ExpensesTab } from '../tabs/ExpensesTab';
import { PaymentsTab } from '../tabs/PaymentsTab';
import { PayrollTab } from '../tabs/PayrollTab';
import { ReceivablesTab } from '../tabs/ReceivablesTab';
import type { FinanceMode, LedgerTabId } from './financeTabs';
import { GeneralLedgerSlot } from './GeneralLedgerSlot';

export interface FinanceTabViewProps {
  orgId: string;
  mode: FinanceMode;
  tab: string;
}

export function FinanceTabView({ orgId, mode, tab }: FinanceTabViewProps) {
  if (mode === 'ledger') return <GeneralLedgerSlot orgId={orgId} tab={tab as LedgerTabId} />;
  if (mode === 'schools') {
    if (tab === 'collections') return <FeeCollections orgId={orgId} />;
    if (tab === 'outstanding') return <OutstandingTab />;
    return <SchoolDashboard orgId={orgId} />;
  }
  switch (tab) {
    case 'payments': return <PaymentsTab orgId={orgId} />;
    case 'receivables': return <ReceivablesTab orgId={orgId} />;
    case 'budgets': return <BudgetsTab orgId={orgId} />;
    case 'payroll': return <PayrollTab orgId={orgId} />;
    case 'expenses': return <ExpensesTab orgId={orgId} />;
    case 'reports': return <ReportsTab orgId={orgId} />;
    case 'settings': return <OperationsSettings orgId={orgId} />;
    default: return <DashboardTab orgId={orgId} />;
  }
}
