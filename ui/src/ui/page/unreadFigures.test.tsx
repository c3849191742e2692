// Over an unreadable collection file every figure card of a page shows "—"
// with the read's text, never a zero or an empty list's words.
import { screen, waitFor } from '@testing-library/react';
import type { ComponentType } from 'react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { AttendancePage } from '../../pages/attendance/AttendancePage';
import { CashierPage } from '../../pages/cashier/CashierPage';
import { ExamsPage } from '../../pages/exams/ExamsPage';
import { FeesPage } from '../../pages/fees/FeesPage';
import { HostelPage } from '../../pages/hostel/HostelPage';
import { LibraryPage } from '../../pages/library/LibraryPage';
import { TransportPage } from '../../pages/transport/TransportPage';

const unreadable = 'decrypt failed (starlingoak:the_file.json): authentication failed';

/** The text of a figure's card: its caption, then its value. */
function figure(label: string): string {
  let node: HTMLElement = screen.getAllByText(label, { exact: true })[0];
  while (node.parentElement && node.textContent === label) node = node.parentElement;
  return node.textContent ?? '';
}

describe.each<[string, ComponentType, string[]]>([
  ['/fees', FeesPage, ['Outstanding', 'Collected', 'Invoices', 'Scholarships']],
  ['/library', LibraryPage, ['Titles', 'Available copies', 'Active loans', 'Overdue fines']],
  ['/exams', ExamsPage, ['Upcoming', 'Pending grading', 'Published', 'Results']],
  ['/hostel', HostelPage, ['Rooms', 'Residents', 'Available beds', 'Occupancy']],
  ['/transport', TransportPage, ['Routes', 'Vehicles', 'Students', 'Allocations']],
  ['/attendance', AttendancePage, ['Present', 'Absent', 'Late']],
  ['/cashier', CashierPage, ['Net collected', 'Money in', 'Money out', 'Transactions']],
])('%s over a file it cannot read', (_path, Page, labels) => {
  afterEach(() => delete window.webkit);

  it('shows every figure as "—" with the read\'s text', async () => {
    installFakeBridge({
      // The school's levels read; every other read fails as the file does.
      school_get_settings_cmd: () => ({ success: true, data: { enabledLevels: ['primary'], defaultLevel: 'primary' } }),
      ...Object.fromEntries(
        ['fees_get_stats_cmd', 'library_get_stats_cmd', 'exams_get_stats_cmd', 'hostel_get_stats_cmd', 'transport_get_stats_cmd',
          'attendance_get_stats_cmd', 'attendance_get_term_stats_cmd', 'finance_get_cashier_transactions_cmd']
          .map((command) => [command, () => ({ success: false, error: unreadable })]),
      ),
    });
    renderPage(<MemoryRouter><Page /></MemoryRouter>);
    await waitFor(() => expect(screen.getAllByText(unreadable).length).toBeGreaterThan(0));
    for (const label of labels) await waitFor(() => expect(figure(label)).toMatch(new RegExp(`^${label}—`)));
    expect(screen.queryByText('No payments yet')).toBeNull();
  });
});
