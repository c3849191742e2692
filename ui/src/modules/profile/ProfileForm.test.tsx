import { screen } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { AuthProvider } from '../auth/AuthProvider';
import { ProfileForm } from './ProfileForm';

const signedIn = {
  user: { id: 'u1', email: 'ann@oak.example', firstName: 'Ann', createdAt: 1 },
  sessionUser: { id: 'u1', firstName: 'Ann', emailAddresses: [{ emailAddress: 'ann@oak.example' }], publicMetadata: { role: 'owner', companyId: 'org1' } },
};

describe('ProfileForm', () => {
  afterEach(() => delete window.webkit);

  it('shows a failed read of the stored profile beside what the sign-in knows', async () => {
    installFakeBridge({
      auth_get_current_user: () => signedIn,
      user_profile_get_current_cmd: () => ({ success: false, error: 'The users collection cannot be read' }),
    });
    renderPage(<AuthProvider><ProfileForm /></AuthProvider>);
    expect(await screen.findByText('The users collection cannot be read')).toBeTruthy();
    expect((screen.getByLabelText(/First name/) as HTMLInputElement).value).toBe('Ann');
  });
});
