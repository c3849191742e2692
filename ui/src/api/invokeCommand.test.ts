// @vitest-environment jsdom
import { installFakeBridge } from '../test/fakeBridge';
import { hasCommandBridge, invokeCommand } from './invokeCommand';

describe('invokeCommand', () => {
  afterEach(() => {
    delete window.webkit;
    document.head.innerHTML = '';
    vi.unstubAllGlobals();
  });

  it('goes through the window bridge and answers the value', async () => {
    const bridge = installFakeBridge({ health_check: () => ({ ok: true }) });
    expect(hasCommandBridge()).toBe(true);
    await expect(invokeCommand('health_check')).resolves.toEqual({ ok: true });
    expect(bridge.calls).toEqual([{ command: 'health_check', args: {} }]);
  });

  it('rejects with the native bare text', async () => {
    installFakeBridge({});
    await expect(invokeCommand('auth_logout', {})).rejects.toBe('Command auth_logout not found');
  });

  it('uses the HTTP bridge with the page token when there is no window bridge', async () => {
    document.head.innerHTML = '<meta name="oak-bridge-token" content="t0k">';
    const fetchMock = vi.fn(async () => new Response('{"resolved":true,"value":[1]}', { status: 200 }));
    vi.stubGlobal('fetch', fetchMock);
    await expect(invokeCommand('list_db_collections', {})).resolves.toEqual([1]);
    expect(fetchMock).toHaveBeenCalledWith('/__oak/invoke', expect.objectContaining({
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Oak-Token': 't0k' },
      body: '{"command":"list_db_collections","args":{}}',
    }));
  });

  it('fails without any bridge, and on a refused HTTP call', async () => {
    expect(hasCommandBridge()).toBe(false);
    await expect(invokeCommand('health_check')).rejects.toThrow('not available');
    document.head.innerHTML = '<meta name="oak-bridge-token" content="t0k">';
    vi.stubGlobal('fetch', vi.fn(async () => new Response('', { status: 403 })));
    await expect(invokeCommand('health_check')).rejects.toThrow('HTTP 403');
  });
});
