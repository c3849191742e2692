import { screen } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { ReceiptDialog } from './ReceiptDialog';

const sale = { _id: 't1', type: 'sale', amount: 10, currency: 'USD', createdAt: '2026-03-01T10:00:00.000Z' };
const design = { settings: { showCompanyName: true }, branding: { companyName: 'Hillside Academy' } };

describe('ReceiptDialog', () => {
  afterEach(() => delete window.webkit);

  it('prints in the stored design', async () => {
    installFakeBridge({ receipt_get_design_for_current_org_cmd: () => ({ success: true, data: design }) });
    renderPage(<ReceiptDialog transaction={sale} feeCounting={false} onClose={() => {}} />);
    await screen.findByText('Hillside Academy');
    expect(screen.getByRole('button', { name: 'Print' })).toBeTruthy();
  });

  it('says an unreadable design and does not print under the default one', async () => {
    const unreadable = 'read /data/db/starlingoak/receipt_designs.collection.json: decrypt failed';
    installFakeBridge({ receipt_get_design_for_current_org_cmd: () => ({ success: false, error: unreadable }) });
    renderPage(<ReceiptDialog transaction={sale} feeCounting={false} onClose={() => {}} />);
    await screen.findByText(`Failed to load receipt design: ${unreadable}`);
    expect(screen.queryByRole('button', { name: 'Print' })).toBeNull();
    expect(screen.getByRole('button', { name: 'Close' })).toBeTruthy();
  });
});
