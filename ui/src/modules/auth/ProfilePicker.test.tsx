import { screen } from '@testing-library/react';
import { renderPage } from '../../test/renderPage';
import { ProfilePicker } from './ProfilePicker';
import type { PublicProfile } from './authService';

const profile = (i: number): PublicProfile => ({
  id: `u${i}`, displayName: `Teacher ${i}`, initials: `T${i}`, email: `t${i}@oak.example`, loginIdentifier: `t${i}@oak.example`,
});

describe('ProfilePicker', () => {
  it.each([[4, 'cards'], [5, 'rows']])('names each of %i profiles (%s) by what choosing it does', (count) => {
    const profiles = Array.from({ length: count }, (_, i) => profile(i + 1));
    renderPage(<ProfilePicker profiles={profiles} loading={false} badgeOf={() => null} onChoose={() => {}} />);
    for (const { displayName } of profiles) expect(screen.getByRole('button', { name: new RegExp(`^Continue as ${displayName}\\b`) })).toBeTruthy();
  });
});
