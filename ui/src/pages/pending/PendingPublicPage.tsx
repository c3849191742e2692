import { Box, Card, Typography } from '@mui/material';
import { useLocation } from 'react-router';
import { pageTitleFromPath } from '../../modules/workspace/pageTitle';

/** A page outside the workspace whose screen is not part of this build yet. */
export function PendingPublicPage() {
  const { pathname } = useLocation();
  return (
    <Box sx={{ minHeight: '100vh', display: 'grid', placeItems: 'center', bgcolor: 'background.default', p: 2 }}>
      <Card sx={{ p: 4, maxWidth: 440, width: '100%', textAlign: 'center' }}>
        <Box component="img" src="/logo.png" alt="Starling Oak School" width={56} height={56} sx={{ mb: 1.5 }} />
        <Typography variant="h5" component="h1">{pageTitleFromPath(pathname)}</Typography>
        <Typography variant="body2" color="text.secondary" sx={{ mt: 1 }}>
          This screen is not available in this version yet.
        </Typography>
      </Card>
    </Box>
  );
}
