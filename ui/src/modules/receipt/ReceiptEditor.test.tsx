import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { ReceiptEditor } from './ReceiptEditor';
import { receiptSettings } from './receiptDesign';

const branding = { companyName: 'Hill View', tagline: 'Learn well', phone: '+263 77 000', email: 'office@hillview.example', address: '4 Kopje Road, Harare', footerText: 'Thanks' };

describe('ReceiptEditor', () => {
  afterEach(() => {
    delete (window as { webkit?: unknown }).webkit;
  });

  it('previews the edited switches, saves all nineteen and shows a failed save with its text', async () => {
    let saveAnswer: unknown = { success: false, error: 'Only the organisation owner can perform this action' };
    const { calls } = installFakeBridge({
      receipt_get_design_for_current_org_cmd: () => ({ success: true, data: { settings: receiptSettings({ showEmail: true }), branding } }),
      receipt_update_design_for_current_org_cmd: () => saveAnswer,
    });
    renderPage(<ReceiptEditor />);
    const preview = await screen.findByTestId('receipt');
    await within(preview).findByText('Hill View');
    expect(within(preview).queryByText('Subtotal')).not.toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Totals: off' }));
    expect(within(preview).queryByText('Subtotal')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Save receipt design' }));
    await screen.findByText('Only the organisation owner can perform this action');
    const sent = calls.find((c) => c.command === 'receipt_update_design_for_current_org_cmd')?.args.settings as Record<string, boolean>;
    expect(sent).toEqual(receiptSettings({ showEmail: true, showSubtotal: false, showTax: false }));
    expect(Object.keys(sent)).toHaveLength(19);

    saveAnswer = { success: true, data: { settings: sent, branding } };
    fireEvent.click(screen.getByRole('button', { name: 'Save receipt design' }));
    const saved = await screen.findByText('Receipt design saved');
    // The confirmation sits right after the button, not at the card's top.
    const button = screen.getByRole('button', { name: 'Save receipt design' });
    expect(button.compareDocumentPosition(saved) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    await waitFor(() => expect(within(preview).queryByText('Subtotal')).toBeNull());
  });

  it('shows the e-mail address and the address where their switches say', async () => {
    installFakeBridge({
      receipt_get_design_for_current_org_cmd: () => ({ success: true, data: { settings: receiptSettings({ showEmail: true }), branding } }),
    });
    renderPage(<ReceiptEditor />);
    const preview = await screen.findByTestId('receipt');
    await within(preview).findByText('office@hillview.example');
    expect(within(preview).queryByText('4 Kopje Road, Harare')).toBeNull();
    fireEvent.click(screen.getByRole('switch', { name: 'Address' }));
    expect(within(preview).getByText('4 Kopje Road, Harare')).toBeTruthy();
    fireEvent.click(screen.getByRole('switch', { name: 'Email address' }));
    expect(within(preview).queryByText('office@hillview.example')).toBeNull();
  });
});
