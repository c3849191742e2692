import { fireEvent, screen, within } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { AssetsView } from './AssetsView';

const laptop = { _id: 'a1', name: 'Laptop', tag: 'LT-01', category: 'IT Equipment', status: 'active' };

describe('AssetsView', () => {
  afterEach(() => delete window.webkit);

  it('shows an unreadable register as its failure, not as an empty one', async () => {
    const failure = 'read /data/db/starlingoak/assets.collection.json: decrypt failed';
    installFakeBridge({ assets_get_assets_for_current_org_cmd: () => ({ success: false, error: failure }) });
    renderPage(<AssetsView />);
    await screen.findByText(failure);
    expect(screen.queryByText(/No assets yet/)).toBeNull();
    for (const label of ['Total assets', 'IT equipment', 'Lab equipment', 'Maintenance due']) {
      expect(screen.getByTestId(`asset-figure-${label}`).textContent).toBe('—');
    }
  });

  it.each([
    ['refused', () => ({ success: false, error: 'Asset is assigned to a member' })],
    ['rejected', () => { throw new Error('Asset is assigned to a member'); }],
  ])('shows the text of a %s delete', async (_, answer) => {
    installFakeBridge({ assets_get_assets_for_current_org_cmd: () => ({ success: true, data: [laptop] }), assets_delete_asset_cmd: answer });
    renderPage(<AssetsView />);
    fireEvent.click(await screen.findByRole('button', { name: 'Delete' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Delete' }));
    await screen.findByText('Asset is assigned to a member');
  });
});
