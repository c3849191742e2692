import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { OperationsSettings } from './OperationsSettings';


const sectionOf = (title: string) => screen.getByRole('heading', { name: title }).parentElement as HTMLElement;

describe('OperationsSettings', () => {
  afterEach(() => delete window.webkit);

  it('saves only the currency keys, so a failed settings read never writes defaults over the register', async () => {
    const { calls } = installFakeBridge({
      finance_get_finance_settings_cmd: () => ({ success: false, error: 'Failed to read finance_settings' }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZAR' }] }),
      finance_update_finance_settings_cmd: () => ({ success: true, data: true }),
    });
    renderPage(<OperationsSettings orgId="org-1" />);
    const general = sectionOf('General');
    fireEvent.mouseDown(within(general).getByRole('combobox', { name: 'Default currency' }));
    fireEvent.click(await screen.findByRole('option', { name: 'ZAR' }));
    fireEvent.click(within(general).getByRole('button', { name: 'Save' }));
    await within(general).findByText('Default currency set to ZAR. New transactions will use ZAR.');
    expect(calls.find((c) => c.command === 'finance_update_finance_settings_cmd')?.args).toEqual({
      orgId: 'org-1', settings: { defaultCurrency: 'ZAR', reportingCurrency: 'ZAR' },
    });
  });

  it('adds a category with its slug, keeps the last payment type and shows a failed save in place', async () => {
    const { calls } = installFakeBridge({
      finance_get_finance_settings_cmd: () => ({
        success: true,
        data: { defaultCurrency: 'USD', accountCategories: [{ id: 'cash', name: 'Cash', slug: 'cash', enabled: true }], paymentTypes: [{ id: 'misc', name: 'Miscellaneous', enabled: true }] },
      }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [] }),
      finance_update_finance_settings_cmd: () => ({ success: false, error: 'Failed to update finance settings' }),
    });
    renderPage(<OperationsSettings orgId="org-1" />);
    const register = sectionOf('Cashier register');
    // The defaults show until the stored settings arrive; wait for the stored list.
    await waitFor(() => expect(within(register).queryByText('Tuition Fees')).toBeNull());
    await within(register).findByText('Miscellaneous');
    // The only payment type cannot be removed.
    expect(within(register).queryByLabelText('Remove Miscellaneous')).toBeNull();
    fireEvent.change(within(register).getByLabelText('New category'), { target: { value: '  Mobile  Money ' } });
    fireEvent.keyDown(within(register).getByLabelText('New category'), { key: 'Enter' });
    fireEvent.click(within(register).getByRole('button', { name: 'Save' }));
    await within(register).findByText('Failed to update finance settings');
    const sent = calls.find((c) => c.command === 'finance_update_finance_settings_cmd')?.args.settings as Record<string, unknown[]>;
    expect(Object.keys(sent)).toEqual(['accountCategories', 'paymentTypes']);
    expect(sent.accountCategories[1]).toMatchObject({ name: 'Mobile  Money', slug: 'mobile_money', enabled: true, id: expect.stringMatching(/^cat_[0-9a-z]+_[0-9a-z]{5}$/) });
    await waitFor(() => expect(within(register).getByRole('button', { name: 'Save' })).toBeTruthy());
  });

  it('keeps a category typed in the register when the currency section saves and the settings reload', async () => {
    const { calls } = installFakeBridge({
      finance_get_finance_settings_cmd: () => ({
        success: true,
        data: { defaultCurrency: 'USD', accountCategories: [{ id: 'cash', name: 'Cash', slug: 'cash', enabled: true }], paymentTypes: [{ id: 'misc', name: 'Miscellaneous', enabled: true }] },
      }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [] }),
      finance_update_finance_settings_cmd: () => ({ success: true, data: true }),
    });
    renderPage(<OperationsSettings orgId="org-1" />);
    const register = sectionOf('Cashier register');
    await within(register).findByText('Miscellaneous');
    fireEvent.change(within(register).getByLabelText('New category'), { target: { value: 'Mobile Money' } });
    fireEvent.keyDown(within(register).getByLabelText('New category'), { key: 'Enter' });
    fireEvent.click(within(sectionOf('General')).getByRole('button', { name: 'Save' }));
    await within(sectionOf('General')).findByText('Default currency set to USD. New transactions will use USD.');
    await waitFor(() => expect(calls.filter((c) => c.command === 'finance_get_finance_settings_cmd').length).toBeGreaterThan(1));
    // Let the reload's answer land before looking.
    await act(() => new Promise((resolve) => setTimeout(resolve, 50)));
    expect(within(register).getByText('Mobile Money')).toBeTruthy();
  });
});
