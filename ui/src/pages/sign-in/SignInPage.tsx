import { Box, Chip, Link, Stack, Typography } from '@mui/material';
import { useEffect } from 'react';
import { Link as RouterLink, useNavigate } from 'react-router';
import { AuthForm } from '../../modules/auth/AuthForm';
import { useAuthState } from '../../modules/auth/AuthProvider';
import { notifyOfflineAuthChanged } from '../../modules/auth/clientSession';
import { RestoreBeforeSignIn } from '../../modules/database/backup/RestoreBeforeSignIn';

const TAGLINE = 'Students, fees and staff, kept safely on this device.';

function BrandPanel() {
  return (
    <Box
      sx={{
        position: 'relative',
        overflow: 'hidden',
        bgcolor: 'background.paper',
        p: { xs: 3, md: 6 },
        display: 'flex',
        flexDirection: 'column',
        justifyContent: 'center',
        gap: 2,
      }}
    >
      <Box component="img" src="/logo.png" alt="Starling Oak" sx={{ width: 75, height: 75 }} />
      <Box sx={{ display: { xs: 'none', md: 'block' } }}>
        <Typography variant="overline" color="primary">
          Starling Oak School
        </Typography>
        <Typography variant="h3" fontWeight={800}>
          Your campus,
          <br />
          one calm workspace.
        </Typography>
        <Box sx={{ width: 64, height: 4, borderRadius: 2, bgcolor: 'primary.main', my: 2 }} />
      </Box>
      <Typography fontStyle="italic" color="text.secondary">
        {TAGLINE}
      </Typography>
      <Stack direction="row" spacing={1} sx={{ display: { xs: 'none', md: 'flex' }, flexWrap: 'wrap' }}>
        <Chip label="Offline-ready" />
        <Chip label="Secure local data" />
        <Chip label="Students · Fees · Staff" />
      </Stack>
    </Box>
  );
}

/** "/sign-in": pick a saved profile or sign in by username or e-mail. */
export function SignInPage() {
  const { isLoaded, isSignedIn } = useAuthState();
  const navigate = useNavigate();
  useEffect(() => {
    if (isLoaded && isSignedIn) navigate('/dashboard', { replace: true });
  }, [isLoaded, isSignedIn, navigate]);
  if (!isLoaded || isSignedIn) return <Box sx={{ minHeight: '100vh' }} />;

  return (
    <Box
      sx={{
        minHeight: '100vh',
        display: 'grid',
        gridTemplateColumns: { xs: '1fr', md: 'minmax(340px, 42%) 1fr' },
        bgcolor: 'background.default',
      }}
    >
      <BrandPanel />
      <Box sx={{ p: { xs: 2, md: 6 }, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
        <Stack spacing={2} sx={{ width: '100%', maxWidth: 640 }}>
          <Typography variant="overline" color="primary">
            Sign in
          </Typography>
          <Typography variant="h4" component="h1" fontWeight={800}>
            Pick up where you left off
          </Typography>
          <AuthForm initialMode="login" />
          <RestoreBeforeSignIn onRestored={notifyOfflineAuthChanged} />
          <Typography variant="body2" color="text.secondary">
            Need help?{' '}
            <Link component={RouterLink} to="/docs">
              Visit the docs
            </Link>
          </Typography>
        </Stack>
      </Box>
    </Box>
  );
}
