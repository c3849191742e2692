import ArrowBack from '@mui/icons-material/ArrowBack';
import ExploreOutlined from '@mui/icons-material/ExploreOutlined';
import HelpOutline from '@mui/icons-material/HelpOutline';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import SearchOff from '@mui/icons-material/SearchOff';
import { alpha, Box, Button, keyframes, Paper, Stack, Typography } from '@mui/material';
import { useNavigate } from 'react-router';
import { AppThemeProvider } from '../../ui/theme/AppThemeProvider';

const float = keyframes`0%, 100% { transform: translateY(0); } 50% { transform: translateY(-20px); }`;
const ripple = keyframes`0% { transform: scale(1); opacity: 0.6; } 100% { transform: scale(1.8); opacity: 0; }`;

function NotFoundCard() {
  const navigate = useNavigate();
  return (
    <Box
      sx={(theme) => ({
        minHeight: '100vh', display: 'grid', placeItems: 'center', p: 2, bgcolor: 'background.default',
        backgroundImage: `radial-gradient(circle at center, ${
          theme.palette.mode === 'dark' ? alpha(theme.palette.warning.main, 0.1) : alpha(theme.palette.warning.light, 0.15)
        } 0%, transparent 50%)`,
      })}
    >
      <Paper
        sx={(theme) => ({
          position: 'relative', overflow: 'hidden', width: '100%', maxWidth: 900, borderRadius: '32px', p: { xs: 3, sm: 6 }, textAlign: 'center',
          background: `linear-gradient(180deg, ${alpha(theme.palette.background.paper, 0.95)}, ${alpha(theme.palette.background.paper, 0.85)})`,
          border: `1px solid ${alpha(theme.palette.warning.main, 0.2)}`, boxShadow: `0 20px 60px ${alpha(theme.palette.warning.main, 0.15)}`,
          '&::before': {
            content: '""', position: 'absolute', top: 0, left: 0, right: 0, height: 4,
            background: `linear-gradient(90deg, ${theme.palette.warning.main}, ${theme.palette.warning.dark})`,
          },
        })}
      >
        <Stack spacing={3} alignItems="center">
          <Box sx={{ position: 'relative' }}>
            <Typography aria-hidden sx={(theme) => ({ position: 'absolute', inset: 0, fontSize: { xs: '5rem', sm: '8rem' }, fontWeight: 900, lineHeight: 1, letterSpacing: '-0.05em', color: alpha(theme.palette.warning.main, 0.3), filter: 'blur(16px)' })}>404</Typography>
            <Typography
              component="p"
              sx={(theme) => ({
                position: 'relative', fontSize: { xs: '5rem', sm: '8rem' }, fontWeight: 900, lineHeight: 1, letterSpacing: '-0.05em',
                background: `linear-gradient(135deg, ${theme.palette.warning.main}, ${theme.palette.warning.dark})`,
                WebkitBackgroundClip: 'text', backgroundClip: 'text', color: 'transparent',
              })}
            >
              404
            </Typography>
          </Box>
          <Box sx={{ position: 'relative', width: 140, height: 140, animation: `${float} 3s ease-in-out infinite`, '@media (prefers-reduced-motion: reduce)': { animation: 'none' } }}>
            {[0, 0.5].map((delay) => (
              <Box key={delay} sx={(theme) => ({ position: 'absolute', inset: 0, borderRadius: '50%', border: `2px solid ${alpha(theme.palette.warning.main, 0.4)}`, animation: `${ripple} 3s ease-out ${delay}s infinite` })} />
            ))}
            <Box sx={(theme) => ({ position: 'absolute', inset: 0, borderRadius: '50%', display: 'grid', placeItems: 'center', bgcolor: alpha(theme.palette.warning.main, 0.12) })}>
              <SearchOff sx={{ fontSize: 72, color: 'warning.main' }} />
            </Box>
          </Box>
          <Typography variant="h3" component="h1" fontWeight={800}>Page Not Found</Typography>
          <Typography color="text.secondary" sx={{ maxWidth: 560 }}>
            The page you&apos;re looking for doesn&apos;t exist or has been moved. It might have been deleted, renamed, or the URL might be incorrect.
          </Typography>
          <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2} sx={{ width: '100%', maxWidth: 640 }}>
            <Button fullWidth size="large" variant="contained" startIcon={<HomeOutlined />} onClick={() => navigate('/')}
              sx={(theme) => ({ background: `linear-gradient(135deg, ${theme.palette.primary.main}, ${theme.palette.primary.dark})` })}>
              Go to Dashboard
            </Button>
            <Button fullWidth size="large" variant="outlined" color="warning" startIcon={<ArrowBack />} onClick={() => window.history.back()}>
              Go Back
            </Button>
            <Button fullWidth size="large" variant="outlined" color="inherit" startIcon={<ExploreOutlined />} onClick={() => navigate('/')}>
              Explore
            </Button>
          </Stack>
          <Stack direction="row" spacing={1} alignItems="center" sx={(theme) => ({ p: 1.5, borderRadius: 2, bgcolor: alpha(theme.palette.warning.main, 0.08) })}>
            <HelpOutline fontSize="small" color="warning" />
            <Typography variant="body2" color="text.secondary">
              Need help? Check the URL or contact support if you believe this is an error.
            </Typography>
          </Stack>
        </Stack>
      </Paper>
    </Box>
  );
}

export function NotFoundView() {
  return (
    <AppThemeProvider>
      <NotFoundCard />
    </AppThemeProvider>
  );
}
