import { Box, Button, Link, Stack, TextField, Typography } from '@mui/material';
import type { FormEvent } from 'react';

export interface ManualSignInStepProps {
  identifier: string;
  password: string;
  onIdentifier: (identifier: string) => void;
  onPassword: (password: string) => void;
  busy: boolean;
  onSubmit: (event: FormEvent) => void;
  /** Back to the saved profiles; none when the device has none. */
  onBack?: () => void;
  onRegister: () => void;
}

/** Sign-in by username or e-mail, for a profile the device does not list. */
export function ManualSignInStep({ identifier, password, onIdentifier, onPassword, busy, onSubmit, onBack, onRegister }: ManualSignInStepProps) {
  return (
    <Box component="form" onSubmit={onSubmit}>
      <Stack spacing={2}>
        {onBack && (
          <Button onClick={onBack} sx={{ alignSelf: 'flex-start' }}>
            Back
          </Button>
        )}
        <Typography variant="h6" fontWeight={700}>
          Sign in manually
        </Typography>
        <Typography variant="body2" color="text.secondary">
          Use your username or email if your profile isn't listed.
        </Typography>
        <TextField
          label="Username or email"
          required
          autoComplete="username"
          value={identifier}
          onChange={(e) => onIdentifier(e.target.value)}
        />
        <TextField
          label="Password"
          type="password"
          required
          autoComplete="current-password"
          value={password}
          onChange={(e) => onPassword(e.target.value)}
        />
        <Button type="submit" variant="contained" disabled={busy}>
          {busy ? 'Signing in…' : 'Sign in'}
        </Button>
        <Typography variant="body2">
          New here?{' '}
          <Link component="button" type="button" onClick={onRegister}>
            Create an account
          </Link>
        </Typography>
      </Stack>
    </Box>
  );
}
