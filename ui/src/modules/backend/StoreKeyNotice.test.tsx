import { render, screen } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { StoreKeyNotice } from './StoreKeyNotice';

const keyText =
  'The encryption key in force does not open the data folder /data: its files were written with another key.';

describe('StoreKeyNotice', () => {
  it("shows the native side's refusal of the folder's key", async () => {
    const bridge = installFakeBridge({
      health_check: () => {
        throw new Error(keyText);
      },
    });
    render(<StoreKeyNotice />);
    expect((await screen.findByRole('alert')).textContent).toBe(keyText);
    bridge.uninstall();
  });

  it('shows nothing while the backend answers', async () => {
    const bridge = installFakeBridge({ health_check: () => ({ ok: true, version: '0.1.0', backend: 'webkitgtk' }) });
    render(<StoreKeyNotice />);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(bridge.calls.map((call) => call.command)).toEqual(['health_check']);
    bridge.uninstall();
  });
});
