import { act, render, screen, waitFor } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { AuthProvider, useAuthState } from './AuthProvider';
import { notifyOfflineAuthChanged } from './clientSession';

function Probe() {
  const { isLoaded, isSignedIn, user } = useAuthState();
  return <div>{`${isLoaded}/${isSignedIn}/${user?.fullName ?? 'none'}`}</div>;
}

const signedIn = {
  user: { id: 'u1', email: 'ada@oak.test', firstName: 'Ada', metadata: { role: 'owner' }, createdAt: 5 },
  sessionUser: { id: 'u1', fullName: 'Ada Lovelace', emailAddresses: [{ emailAddress: 'ada@oak.test' }] },
};

describe('AuthProvider', () => {
  afterEach(() => delete window.webkit);

  it('loads the signed-in user, mirrors it into the client session and follows sign-out', async () => {
    let answer: unknown = signedIn;
    installFakeBridge({ auth_get_current_user: () => answer });
    render(<AuthProvider><Probe /></AuthProvider>);
    await screen.findByText('true/true/Ada Lovelace');
    expect(JSON.parse(sessionStorage.getItem('offline_user')!)).toMatchObject({ id: 'u1', passwordHash: '' });
    answer = null;
    act(() => notifyOfflineAuthChanged());
    await screen.findByText('true/false/none');
    expect(sessionStorage.getItem('offline_user')).toBeNull();
  });

  it('stays not loaded when the call is rejected', async () => {
    const bridge = installFakeBridge({});
    render(<AuthProvider><Probe /></AuthProvider>);
    await waitFor(() => expect(bridge.calls.length).toBeGreaterThan(0));
    expect(screen.getByText('false/false/none')).toBeTruthy();
  });

  it('gives the signed-out view outside the provider', () => {
    render(<Probe />);
    expect(screen.getByText('false/false/none')).toBeTruthy();
  });
});
