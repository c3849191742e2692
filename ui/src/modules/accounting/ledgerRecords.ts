// The ledger's answers as the views read them, checked where they enter the
// pages. Amounts that are not numbers read as 0: a malformed stored line must
// not take the whole view down.
import { isRecord, readListOf, type Reader } from '../../api/answers';
import { recordOf, text } from '../../ui/format/recordText';
import { finiteOr0 } from '../../ui/format/numbers';

export type LedgerBasis = 'hybrid' | 'accrual' | 'cash';
export const ledgerBases: readonly LedgerBasis[] = ['hybrid', 'accrual', 'cash'];

export interface LedgerSettings {
  basis: string;
  autoPostFromOps: boolean;
  cashOpeningBalance: number;
  bankOpeningBalance: number;
}

export interface ChartAccountRow {
  code: string;
  name: string;
  type: string;
  enabled: boolean;
}

export interface JournalLineRow {
  accountCode: string;
  accountName: string;
  debit: number;
  credit: number;
}

export interface JournalEntryRow {
  id: string;
  postedAt: string;
  memo: string;
  sourceType: string;
  sourceRef: string;
  lines: JournalLineRow[];
}

export interface TrialBalanceEntry {
  code: string;
  name: string;
  type: string;
  debit: number;
  credit: number;
  balance: number;
}

export interface IncomeLine {
  code: string;
  name: string;
  amount: number;
  section: string;
}

export interface LedgerStatements {
  revenue: number;
  expenses: number;
  netIncome: number;
  lines: IncomeLine[];
  assets: number;
  liabilities: number;
  equity: number;
}

export const readLedgerSettings: Reader<LedgerSettings> = (value) => {
  if (!isRecord(value)) return null;
  return {
    basis: text(value.basis) || 'hybrid',
    // Posting is off only while the stored flag is the boolean false.
    autoPostFromOps: value.autoPostFromOps !== false,
    cashOpeningBalance: finiteOr0(value.cashOpeningBalance),
    bankOpeningBalance: finiteOr0(value.bankOpeningBalance),
  };
};

export const readChart: Reader<ChartAccountRow[]> = readListOf((value) =>
  isRecord(value) ? { code: text(value.code), name: text(value.name), type: text(value.type), enabled: value.enabled === true } : null,
);

const readLine = (value: unknown): JournalLineRow =>
  isRecord(value)
    ? { accountCode: text(value.accountCode), accountName: text(value.accountName), debit: finiteOr0(value.debit), credit: finiteOr0(value.credit) }
    : { accountCode: '', accountName: '', debit: 0, credit: 0 };

export const readJournal: Reader<JournalEntryRow[]> = readListOf((value) => {
  if (!isRecord(value)) return null;
  return {
    id: text(value._id),
    postedAt: text(value.postedAt),
    memo: text(value.memo),
    sourceType: text(value.sourceType),
    sourceRef: text(value.sourceRef),
    lines: Array.isArray(value.lines) ? value.lines.map(readLine) : [],
  };
});

const readBalanceRow = (value: unknown): TrialBalanceEntry | null =>
  isRecord(value)
    ? { code: text(value.code), name: text(value.name), type: text(value.type), debit: finiteOr0(value.debit), credit: finiteOr0(value.credit), balance: finiteOr0(value.balance) }
    : null;

export const readTrialBalance: Reader<TrialBalanceEntry[]> = readListOf(readBalanceRow);

export const readStatements: Reader<LedgerStatements> = (value) => {
  if (!isRecord(value)) return null;
  const income = recordOf(value.incomeStatement);
  const sheet = recordOf(value.balanceSheet);
  const lines = Array.isArray(income.lines) ? income.lines.filter(isRecord) : [];
  return {
    revenue: finiteOr0(income.revenue),
    expenses: finiteOr0(income.expenses),
    netIncome: finiteOr0(income.netIncome),
    lines: lines.map((line) => ({ code: text(line.code), name: text(line.name), amount: finiteOr0(line.amount), section: text(line.section) })),
    assets: finiteOr0(sheet.assets),
    liabilities: finiteOr0(sheet.liabilities),
    equity: finiteOr0(sheet.equity),
  };
};
