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
