import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { CurrencyProvider } from '../../currencies/CurrencyProvider';
import { ReportsView } from './ReportsView';

const figures = (range: string, fees: number) => ({
  range,
  summary: { students: 1234, activeStudents: 1200, classes: 12, staff: 30, feesCollected: fees, attendanceRate: 66, openDiscipline: 2, pendingAdmissions: 3 },
  trend: [{ label: 'Jun 25', feesCollected: fees, newStudents: 2, attendanceMarks: 9 }],
  feeMix: [],
  paymentMix: [{ method: 'tuition fees', count: 2, amount: fees }],
  admissionsMix: [{ status: 'waitlisted', count: 1 }],
  attendanceBreakdown: { present: 6, absent: 2, late: 1 },
});

const card = (caption: string) => screen.getAllByTestId('report-card').find((c) => within(c).queryByText(caption))!;

describe('ReportsView', () => {
  afterEach(() => delete (window as { webkit?: unknown }).webkit);

  it('loads the last 30 days first and shows the payment mix when the fee mix is empty, signs kept', async () => {
    const { calls } = installFakeBridge({ analytics_get_reports_page_data_cmd: () => ({ success: true, data: figures('30d', -40) }) });
    renderPage(<ReportsView />);
    await screen.findByText('Tuition Fees');
    expect(calls[0].args).toEqual({ input: { range: '30d' } });
    expect(within(card('Students')).getByText('1,234')).toBeTruthy();
    expect(within(card('Fees collected')).getByText('-$40.00')).toBeTruthy();
    expect(within(card('Fees collected')).getByText('Last 30 days')).toBeTruthy();
    expect(within(card('Attendance')).getByText('66%')).toBeTruthy();
    expect(screen.getByText('Trend · Last 30 days')).toBeTruthy();
    expect(screen.getByText('By amount · Last 30 days')).toBeTruthy();
  });

  it('shows "—" for every figure on a refusal but keeps them when the call itself fails', async () => {
    let answer: () => unknown = () => ({ success: true, data: figures('30d', 10) });
    installFakeBridge({ analytics_get_reports_page_data_cmd: () => answer() });
    renderPage(<ReportsView />);
    await screen.findByText('$10.00', { selector: 'h5' });

    answer = () => { throw new Error('The window closed'); };
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await screen.findByText('The window closed');
    expect(within(card('Fees collected')).getByText('$10.00')).toBeTruthy();

    answer = () => ({ success: false });
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    await screen.findAllByText('Failed to load reports');
    for (const caption of ['Students', 'Fees collected', 'Attendance', 'Pending admissions', 'Classes / staff']) {
      await waitFor(() => expect(within(card(caption)).getByText('—')).toBeTruthy());
    }
    expect(screen.queryByText('$0.00')).toBeNull();
    // The chart and the side table say the read failed, never that there is nothing.
    expect(screen.getByText('— Failed to load reports')).toBeTruthy();
    expect(within(screen.getByRole('table', { name: 'Fee types' })).getByText('Failed to load reports')).toBeTruthy();
    expect(screen.queryByText('No trend data for this period yet.')).toBeNull();
    expect(screen.queryByText('No fee collections in this period.')).toBeNull();
  });

  it('shows the money figures in the school\'s reporting currency, which they are sent in', async () => {
    installFakeBridge({
      analytics_get_reports_page_data_cmd: () => ({ success: true, data: figures('30d', 250) }),
      finance_get_finance_settings_cmd: () => ({ success: true, data: { defaultCurrency: 'USD', reportingCurrency: 'ZAR' } }),
    });
    renderPage(<CurrencyProvider companyId="org-1"><ReportsView /></CurrencyProvider>);
    await waitFor(() => expect(within(card('Fees collected')).getByText(/^ZAR\s250\.00$/)).toBeTruthy());
    expect(screen.getByRole('cell', { name: /^ZAR\s250\.00$/ })).toBeTruthy();
  });
});
