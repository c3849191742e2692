// The three modes of /finance and the tab row of each, in order.
export type FinanceMode = 'ops' | 'ledger' | 'schools';

export type OpsTabId = 'dashboard' | 'payments' | 'receivables' | 'budgets' | 'payroll' | 'expenses' | 'reports' | 'settings';
export type LedgerTabId = 'statements' | 'journal' | 'accounts' | 'reconcile' | 'settings';
export type SchoolsTabId = 'dashboard' | 'collections' | 'outstanding';

export interface FinanceTab<Id extends string> {
  id: Id;
  label: string;
  description?: string;
}

export const financeModes: readonly { id: FinanceMode; label: string }[] = [
  { id: 'ops', label: 'Operations' },
  { id: 'ledger', label: 'General ledger' },
  { id: 'schools', label: 'Schools' },
];

export const opsTabs: readonly FinanceTab<OpsTabId>[] = [
  { id: 'dashboard', label: 'Dashboard', description: 'Cashflow overview' },
  { id: 'payments', label: 'Payments', description: 'Outgoing payments' },
  { id: 'receivables', label: 'Receivables', description: 'Invoices & AR' },
  { id: 'budgets', label: 'Budgets', description: 'Plan & track' },
  { id: 'payroll', label: 'Payroll', description: 'Staff compensation' },
  { id: 'expenses', label: 'Expenses', description: 'Cost tracking' },
  { id: 'reports', label: 'Reports', description: 'Ops exports' },
  { id: 'settings', label: 'Settings', description: 'Currency & cashier' },
];

export const ledgerTabs: readonly FinanceTab<LedgerTabId>[] = [
  { id: 'statements', label: 'Statements' },
  { id: 'journal', label: 'Journal' },
  { id: 'accounts', label: 'Chart of accounts' },
  { id: 'reconcile', label: 'Reconcile' },
  { id: 'settings', label: 'Settings' },
];

export const schoolsTabs: readonly FinanceTab<SchoolsTabId>[] = [
  { id: 'dashboard', label: 'Dashboard', description: 'Fees & collections' },
  { id: 'collections', label: 'Collections', description: 'Payment ledger' },
  { id: 'outstanding', label: 'Outstanding', description: 'Unpaid term fees' },
];

/** Each mode remembers its own tab. */
export interface ModeTabs {
  ops: OpsTabId;
  ledger: LedgerTabId;
  schools: SchoolsTabId;
}

export const firstTabs: ModeTabs = { ops: 'dashboard', ledger: 'statements', schools: 'dashboard' };
