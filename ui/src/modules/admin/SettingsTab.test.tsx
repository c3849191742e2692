import { fireEvent, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { SettingsTab } from './SettingsTab';

describe('SettingsTab', () => {
  afterEach(() => delete window.webkit);

  it('saves the currency alone, so an unread register is never written over, and shows a refused save in its own words', async () => {
    const { calls } = installFakeBridge({
      org_get_cmd: () => ({ success: true, data: { _id: 'org-1', name: 'Hill View' } }),
      finance_get_finance_settings_cmd: () => ({ success: false, error: 'Failed to read finance_settings' }),
      finance_update_finance_settings_cmd: () => ({ success: false, error: 'Finance settings are locked' }),
    });
    const notify = vi.fn();
    renderPage(<MemoryRouter><SettingsTab companyId="org-1" notify={notify} /></MemoryRouter>);
    fireEvent.mouseDown(await screen.findByRole('combobox', { name: 'Default currency' }));
    fireEvent.click(await screen.findByRole('option', { name: 'ZAR' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save general' }));
    await waitFor(() => expect(notify).toHaveBeenCalledWith('error', 'Finance settings are locked'));
    expect(calls.find((c) => c.command === 'finance_update_finance_settings_cmd')?.args).toEqual({ orgId: 'org-1', settings: { defaultCurrency: 'ZAR' } });
  });
});
