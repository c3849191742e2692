import { screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { installFakeBridge } from '../../../test/fakeBridge';
import { renderPage } from '../../../test/renderPage';
import { SchoolLevelProvider } from '../level/SchoolLevelProvider';
import { SchoolMainView } from './SchoolMainView';

describe('SchoolMainView', () => {
  afterEach(() => delete window.webkit);

  it('says the enrolment figures could not be read, with no zeros and no "no data yet"', async () => {
    installFakeBridge({
      school_get_settings_cmd: () => ({ success: true, data: { enabledLevels: ['primary'], defaultLevel: 'primary' } }),
      school_get_dashboard_stats_cmd: () => ({ success: false, error: 'The students file could not be read: decrypt failed' }),
    });
    renderPage(<MemoryRouter><SchoolLevelProvider><SchoolMainView /></SchoolLevelProvider></MemoryRouter>);
    expect((await screen.findByRole('alert')).textContent).toBe("The school's figures could not be read: The students file could not be read: decrypt failed");
    for (const label of ['Total students', 'Active', 'Classes']) {
      const card = screen.getByText(label, { selector: '.MuiTypography-caption' }).parentElement?.parentElement as HTMLElement;
      expect(within(card).getByText('—')).toBeTruthy();
    }
    await screen.findByText('The enrolment figures cannot be shown until they can be read.');
    expect(screen.queryByText(/No enrolment data yet/)).toBeNull();
    expect(screen.queryByText(/0 active/)).toBeNull();
  });
});
