import { screen, waitFor } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { CurrencyProvider, useCurrency } from './CurrencyProvider';

function Shown() {
  const { loading, rates, currencies } = useCurrency();
  return <p>{loading ? 'loading' : `ZWG ${rates.ZWG ?? 'none'}; ${currencies.map((c) => c.code).join(',')}`}</p>;
}

describe('CurrencyProvider', () => {
  afterEach(() => delete window.webkit);

  it('keeps the device rates and list when the finance settings cannot be read', async () => {
    // No finance handler: that command is refused, as on a backend without it.
    installFakeBridge({
      currencies_get_usd_exchange_rates_cmd: () => ({ success: true, data: { rates: { USD: 1, ZWG: 26.5 }, lastUpdated: null } }),
      currencies_get_all_currencies_cmd: () => ({ success: true, data: [{ _id: 'a', code: 'USD' }, { _id: 'b', code: 'ZWG' }] }),
    });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    renderPage(
      <CurrencyProvider companyId="org-1">
        <Shown />
      </CurrencyProvider>,
    );
    await waitFor(() => expect(screen.getByText('ZWG 26.5; USD,ZWG')).toBeTruthy());
    warn.mockRestore();
  });
});
