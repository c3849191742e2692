import { Avatar, Box, Button, Link, Stack, TextField, Typography } from '@mui/material';
import type { FormEvent } from 'react';
import type { PublicProfile } from './authService';
import { avatarColorFor } from './recentProfiles';

export interface PasswordStepProps {
  profile: PublicProfile;
  password: string;
  onPassword: (password: string) => void;
  busy: boolean;
  onSubmit: (event: FormEvent) => void;
  onBack: () => void;
}

/** The chosen saved profile with its password field. */
export function PasswordStep({ profile, password, onPassword, busy, onSubmit, onBack }: PasswordStepProps) {
  return (
    <Box component="form" onSubmit={onSubmit}>
      <Stack spacing={2} alignItems="center">
        <Button onClick={onBack} sx={{ alignSelf: 'flex-start' }}>
          Back to profiles
        </Button>
        <Avatar sx={{ width: 88, height: 88, bgcolor: avatarColorFor(profile.id), fontSize: 32 }}>
          {profile.initials}
        </Avatar>
        <Typography variant="h6" fontWeight={700}>
          {profile.displayName}
        </Typography>
        {profile.companyName && (
          <Typography variant="body2" color="text.secondary">
            {profile.companyName}
          </Typography>
        )}
        <Typography variant="body2">Enter your password to unlock your workspace</Typography>
        <TextField
          label="Password"
          type="password"
          required
          autoFocus
          fullWidth
          autoComplete="current-password"
          value={password}
          onChange={(e) => onPassword(e.target.value)}
        />
        <Button type="submit" variant="contained" fullWidth disabled={busy || !password}>
          {busy ? 'Signing in…' : 'Continue'}
        </Button>
        <Link component="button" type="button" onClick={onBack}>
          Not you? Switch profile
        </Link>
      </Stack>
    </Box>
  );
}
