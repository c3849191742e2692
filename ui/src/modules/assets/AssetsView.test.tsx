import { fireEvent, screen, within } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { AssetsView } from './AssetsView';

const laptop = { _id: 'a1', name: 'Laptop', tag: 'LT-01', category: 'IT Equipment', status: 'active' };

describe('AssetsView', () => {
  afterEach(() => delete window.webkit);

  it('shows the text of a refused register read', async () => {
    installFakeBridge({ assets_get_assets_for_current_org_cmd: () => ({ success: false, error: 'Module access denied: assets' }) });
    renderPage(<AssetsView />);
    await screen.findByText('Module access denied: assets');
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
