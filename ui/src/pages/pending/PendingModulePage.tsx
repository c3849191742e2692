import ConstructionOutlined from '@mui/icons-material/ConstructionOutlined';
import { Alert, Box, Card, Stack, Typography } from '@mui/material';
import { useLocation } from 'react-router';
import { pageTitleFromPath } from '../../modules/workspace/pageTitle';

/**
 * A workspace route whose module is not part of this build yet. It shows no
 * figures of its own: nothing here would be real.
 */
export function PendingModulePage() {
  const { pathname } = useLocation();
  return (
    <Card sx={{ p: { xs: 2.5, md: 3.5 } }}>
      <Stack direction="row" spacing={2} alignItems="center">
        <Box sx={{ width: 52, height: 52, borderRadius: 2.5, display: 'grid', placeItems: 'center', bgcolor: 'action.selected', color: 'primary.main' }}>
          <ConstructionOutlined />
        </Box>
        <Box>
          <Typography variant="h4" component="h2" fontWeight={800} lineHeight={1.15}>{pageTitleFromPath(pathname)}</Typography>
          <Typography variant="body2" color="text.secondary">This workspace is not available in this version yet.</Typography>
        </Box>
      </Stack>
      <Alert severity="info" sx={{ mt: 2.5 }}>
        The module&apos;s pages arrive with a later update. Your data is not affected.
      </Alert>
    </Card>
  );
}
