import { fireEvent, screen, waitFor } from '@testing-library/react';
import { installFakeBridge, type FakeHandler } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { ModuleAccessProvider } from '../access/ModuleAccess';
import { ExpenseDialog } from '../finance/tabs/ExpenseDialog';
import { newExpenseForm } from '../finance/tabs/financeForms';
import { CurrencyNotice } from './CurrencyNotice';
import { CurrencyProvider, useCurrency } from './CurrencyProvider';

function Shown() {
  const { loading, rates, currencies } = useCurrency();
  return <p>{loading ? 'loading' : `ZWG ${rates.ZWG ?? 'none'}; ${currencies.map((c) => c.code).join(',')}`}</p>;
}

const answering: Record<string, FakeHandler> = {
  finance_get_finance_settings_cmd: () => ({ success: true, data: { orgId: 'org-1', defaultCurrency: 'ZWG' } }),
  currencies_get_usd_exchange_rates_cmd: () => ({ success: true, data: { rates: { USD: 1, ZWG: 26.5 }, lastUpdated: null } }),
  currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZWG' }] }),
};

const refused = () => {
  throw new Error('The data folder is locked');
};

// What the native side answers a member whose modules do not cover finance.
const financeClosed = () => ({ success: false, error: 'Access denied: you are not assigned the finance module' });
const randTill = () => ({ success: true, data: { defaultCurrency: 'ZAR', reportingCurrency: 'ZAR', accountCategories: null, paymentTypes: null } });

function SchoolCurrency() {
  const { loading, defaultCurrency, schoolCurrencyKnown } = useCurrency();
  return <p>{loading ? 'loading' : `${defaultCurrency} ${schoolCurrencyKnown ? 'read' : 'unknown'}`}</p>;
}

describe('CurrencyProvider', () => {
  afterEach(() => delete window.webkit);

  it('keeps the device rates and list when the finance settings cannot be read', async () => {
    // No finance handler: that command is refused, as on a backend without it.
    const { finance_get_finance_settings_cmd: _settings, ...deviceOnly } = answering;
    installFakeBridge(deviceOnly);
    renderPage(
      <CurrencyProvider companyId="org-1">
        <Shown />
      </CurrencyProvider>,
    );
    await waitFor(() => expect(screen.getByText('ZWG 26.5; USD,ZWG')).toBeTruthy());
  });

  it.each([
    ['finance_get_finance_settings_cmd', "The school's finance settings could not be read: The data folder is locked"],
    ['currencies_get_usd_exchange_rates_cmd', 'The exchange rates could not be read: The data folder is locked'],
    ['currencies_get_all_currencies_cmd', 'The currency list could not be read: The data folder is locked'],
  ])('shows a failed %s with its text above the workspace', async (command, text) => {
    installFakeBridge({ ...answering, [command]: refused });
    renderPage(
      <CurrencyProvider companyId="org-1">
        <CurrencyNotice />
      </CurrencyProvider>,
    );
    const notice = await screen.findByRole('alert');
    expect(notice.textContent).toContain(text);
    // Only an unread school currency leaves amounts in USD.
    expect(notice.textContent?.includes('amounts show in USD')).toBe(command === 'finance_get_finance_settings_cmd');
  });

  it('lets a new expense be saved only in the school currency it has read', async () => {
    const cases = [
      { settings: answering.finance_get_finance_settings_cmd, saves: true },
      { settings: refused, saves: false },
      { settings: () => ({ success: false, error: 'No such school' }), saves: false },
    ];
    for (const { settings, saves } of cases) {
      installFakeBridge({ ...answering, finance_get_finance_settings_cmd: settings });
      const onSave = vi.fn();
      const { unmount } = renderPage(
        <CurrencyProvider companyId="org-1">
          <ExpenseDialog editing={false} initial={{ ...newExpenseForm(), amount: '40' }} busy={false} failure={null} onSave={onSave} onClose={() => {}} />
        </CurrencyProvider>,
      );
      if (saves) await screen.findByLabelText(/Amount \(ZWG\)/);
      else expect((await screen.findByRole('alert')).textContent).toContain("money in the school's currency cannot be saved");
      const save = screen.getByRole('button', { name: 'Save' });
      expect(save.hasAttribute('disabled')).toBe(!saves);
      fireEvent.click(save);
      expect(onSave).toHaveBeenCalledTimes(saves ? 1 : 0);
      unmount();
      delete window.webkit;
    }
  });

  it.each<{ member: string; modules: string[]; bridge: Record<string, FakeHandler>; shown: string; notice: string | null }>([
    { member: 'a cashier, from the till', modules: ['cashier'], bridge: { cashier_get_till_settings_cmd: randTill }, shown: 'ZAR read', notice: null },
    { member: 'no read for a librarian', modules: ['library'], bridge: {}, shown: 'USD unknown', notice: null },
    {
      member: 'a cashier whose till read fails', modules: ['cashier'], bridge: { cashier_get_till_settings_cmd: refused }, shown: 'USD unknown',
      notice: "The till's settings could not be read: The data folder is locked\nUntil the school's currency is read",
    },
    {
      member: 'a cashier whose rates fail', modules: ['cashier'], bridge: { cashier_get_till_settings_cmd: randTill, currencies_get_usd_exchange_rates_cmd: refused },
      shown: 'ZAR read', notice: 'The exchange rates could not be read: The data folder is locked',
    },
    {
      member: 'a bursar whose finance read fails', modules: ['finance'], bridge: { finance_get_finance_settings_cmd: refused, cashier_get_till_settings_cmd: randTill },
      shown: 'USD unknown', notice: "The school's finance settings could not be read: The data folder is locked",
    },
  ])("reads the school currency by the member's modules and announces real failures only: $member", async ({ modules, bridge, shown, notice }) => {
    const { calls } = installFakeBridge({ ...answering, finance_get_finance_settings_cmd: financeClosed, ...bridge });
    renderPage(
      <ModuleAccessProvider seed={{ userId: 'u1', role: 'user', allowedModules: modules, companyId: 'org-1' }}>
        <CurrencyProvider companyId="org-1">
          <SchoolCurrency />
          <CurrencyNotice />
        </CurrencyProvider>
      </ModuleAccessProvider>,
    );
    await screen.findByText(shown);
    if (notice) expect((await screen.findByRole('alert')).textContent).toContain(notice);
    else expect(screen.queryByRole('alert')).toBeNull();
    // A read the member's modules do not cover is never asked.
    const asked = calls.map((c) => c.command);
    expect(asked.includes('finance_get_finance_settings_cmd')).toBe(modules.includes('finance'));
    expect(asked.includes('cashier_get_till_settings_cmd')).toBe(modules.includes('cashier'));
  });
});
