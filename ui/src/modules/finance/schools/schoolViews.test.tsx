import { screen, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { FeeCollections } from './FeeCollections';
import { OutstandingTab } from './OutstandingTab';
import { SchoolDashboard } from './SchoolDashboard';

const unreadable = 'read /data/db/starlingoak/school_students.json: decrypt failed';
const failed = () => ({ success: false, error: unreadable });
// Every read of the schools mode fails as an unreadable file does.
const everyReadFails = {
  school_get_students_with_balances_cmd: failed,
  school_get_dashboard_stats_cmd: failed,
  fees_get_stats_cmd: failed,
  finance_get_cashier_transactions_filtered_cmd: failed,
};

const figureOf = (label: string) => within(screen.getByRole('group', { name: label }));

describe('the schools mode over files it cannot read', () => {
  afterEach(() => delete window.webkit);

  it('shows the outstanding list as failed, never as nobody owing', async () => {
    installFakeBridge(everyReadFails);
    renderPage(<OutstandingTab />);
    await screen.findByText(unreadable);
    expect(figureOf('Students owing').getByText('—')).toBeTruthy();
    expect(figureOf('Total outstanding').getByText('—')).toBeTruthy();
    expect(screen.queryByText('$0.00')).toBeNull();
    expect(screen.queryByText('No outstanding term fee balances')).toBeNull();
  });

  it('shows the collections ledger as failed, never as nothing collected', async () => {
    installFakeBridge(everyReadFails);
    renderPage(<FeeCollections orgId="org-1" />);
    await screen.findByText(unreadable);
    for (const label of ['Tuition', 'Transport', 'Uniform', 'Total collected']) expect(figureOf(label).getByText('—')).toBeTruthy();
    expect(screen.queryByText('No school collections found')).toBeNull();
  });

  it('shows the overview figures as unread, never as zeros or "all caught up"', async () => {
    installFakeBridge(everyReadFails);
    renderPage(<SchoolDashboard orgId="org-1" />);
    await screen.findAllByText(unreadable);
    await screen.findByText('The balances could not be read');
    for (const label of ['Total collected', 'Outstanding fees', 'Collection rate', 'Enrolled students', 'All-time collections']) {
      expect(figureOf(label).getByText('—')).toBeTruthy();
    }
    expect(screen.queryByText(/students owing/)).toBeNull();
    expect(screen.queryByText('$0.00')).toBeNull();
    expect(screen.queryByText('All caught up')).toBeNull();
  });
});

describe('the schools mode counts those who owe', () => {
  afterEach(() => delete window.webkit);

  const balance = (remainingBalance: number, credit: number) => ({ hasClassFees: true, feesPerTerm: 100, paidThisTerm: 100 - remainingBalance, remainingBalance, credit });
  const students = [
    { _id: 's1', firstName: 'Ann', lastName: 'Owes', feeBalance: balance(40, 0) },
    { _id: 's2', firstName: 'Ben', lastName: 'Owes', feeBalance: balance(10, 0) },
    { _id: 's3', firstName: 'Cleo', lastName: 'Credit', feeBalance: balance(0, 25) },
  ];
  const reads = {
    school_get_students_with_balances_cmd: () => ({ success: true, data: students }),
    school_get_dashboard_stats_cmd: () => ({ success: true, data: {} }),
    fees_get_stats_cmd: () => ({ success: true, data: { outstanding: 50 } }),
    finance_get_cashier_transactions_filtered_cmd: () => ({ success: true, data: [] }),
  };

  it('leaves a student in credit out of the count and the list of debtors', async () => {
    installFakeBridge(reads);
    const { unmount } = renderPage(<SchoolDashboard orgId="org-1" />);
    await screen.findByText('2 students owing this term');
    expect(screen.queryByText('Cleo Credit')).toBeNull();
    unmount();

    renderPage(<OutstandingTab />);
    await screen.findByText('Ann Owes');
    expect(figureOf('Students owing').getByText('2')).toBeTruthy();
    expect(figureOf('Total outstanding').getByText('$50.00')).toBeTruthy();
    expect(screen.queryByText('Cleo Credit')).toBeNull();
  });
});
