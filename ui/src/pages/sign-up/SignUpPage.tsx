import { Box, Card, Typography } from '@mui/material';
import { AuthForm } from '../../modules/auth/AuthForm';

/** "/sign-up": a new owner account together with a new company. */
export function SignUpPage() {
  return (
    <Box sx={{ minHeight: '100vh', display: 'flex', alignItems: 'center', justifyContent: 'center', p: 2 }}>
      <Card
        variant="outlined"
        sx={{ width: '100%', maxWidth: '560px', p: { xs: 2, sm: 4 }, display: 'flex', flexDirection: 'column', gap: 2 }}
      >
        <Box component="img" src="/logo.png" alt="logo" sx={{ width: 75, height: 75, alignSelf: 'center' }} />
        <Typography variant="h5" component="h1" fontWeight={700} textAlign="center">
          Create company account
        </Typography>
        <Typography variant="body2" color="text.secondary" textAlign="center">
          Sign up with username/password and create your company owner account.
        </Typography>
        <AuthForm initialMode="register" registerOnly />
      </Card>
    </Box>
  );
}
