import { Button, Divider, Stack, Typography } from '@mui/material';
import type { PublicProfile } from './authService';
import { ProfilePicker, type ProfileBadge } from './ProfilePicker';

export interface WelcomeStepProps {
  profiles: PublicProfile[];
  loading: boolean;
  badgeOf: (profile: PublicProfile) => ProfileBadge;
  onChoose: (profile: PublicProfile) => void;
  onRegister: () => void;
  onManual: () => void;
}

/** The device's saved profiles to pick from, then the ways to a new account or a manual sign-in. */
export function WelcomeStep({ profiles, loading, badgeOf, onChoose, onRegister, onManual }: WelcomeStepProps) {
  const hasProfiles = profiles.length > 0;
  return (
    <Stack spacing={2}>
      <Typography variant="body2" color="text.secondary">
        {loading
          ? 'Loading saved profiles…'
          : hasProfiles
            ? 'Select your profile — password only when you continue.'
            : 'No saved profiles on this device yet.'}
      </Typography>
      <ProfilePicker profiles={profiles} loading={loading} badgeOf={badgeOf} onChoose={onChoose} />
      {hasProfiles && !loading && <Divider>or</Divider>}
      <Button variant="contained" onClick={onRegister}>
        Log in with a new user
      </Button>
      <Button variant="outlined" onClick={onManual}>
        Sign in with email or username
      </Button>
    </Stack>
  );
}
