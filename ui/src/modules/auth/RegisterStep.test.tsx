import { screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { RegisterStep } from './RegisterStep';

const fields = { email: '', username: '', password: '', firstName: '', lastName: '', companyName: '' };
const company = { id: 'org1', name: 'Hill View', createdByUserId: 'u1' };

describe('RegisterStep', () => {
  afterEach(() => delete window.webkit);

  it.each([
    ['on the sign-up page, with a company to join', true, [company], /open the sign-in page and choose “Log in with a new user”/],
    ['on the sign-in page, with no company yet', false, [], /No company on this device to join yet/],
  ])('says where joining is while "Join company" is disabled %s', async (_, registerOnly, companies, note) => {
    installFakeBridge({ auth_list_companies: () => companies });
    renderPage(<MemoryRouter><RegisterStep fields={fields} onField={() => {}} registerOnly={registerOnly} onSignedIn={() => {}} /></MemoryRouter>);
    const join = await screen.findByRole('button', { name: 'Join company' });
    expect((join as HTMLButtonElement).disabled).toBe(true);
    const described = document.getElementById(join.getAttribute('aria-describedby') ?? '');
    expect(described?.textContent).toMatch(note);
    if (registerOnly) expect(screen.getByRole('link', { name: 'sign-in page' }).getAttribute('href')).toBe('/sign-in');
  });
});
