import HomeOutlined from '@mui/icons-material/HomeOutlined';
import LockOutlined from '@mui/icons-material/LockOutlined';
import { Box, Button, Card, Stack, Typography } from '@mui/material';
import { Link as RouterLink } from 'react-router';
import { moduleLabel } from './accessRules';
import { useModuleAccess } from './ModuleAccess';

export interface AccessDeniedProps {
  moduleKey: string | null;
}

export function AccessDenied({ moduleKey }: AccessDeniedProps) {
  const { canAccess } = useModuleAccess();
  const subject = moduleKey ? moduleLabel(moduleKey) : 'this page';
  return (
    <Box sx={{ minHeight: '50vh', display: 'grid', placeItems: 'center', width: '100%' }}>
      <Card sx={{ maxWidth: 440, width: '100%', p: 4, textAlign: 'center' }} role="alert">
        <Stack spacing={2} alignItems="center">
          <Box sx={{ width: 56, height: 56, borderRadius: 3, display: 'grid', placeItems: 'center', bgcolor: 'action.selected', color: 'text.secondary' }}>
            <LockOutlined />
          </Box>
          <Typography variant="h5" component="h1">Not allowed</Typography>
          <Typography variant="body2" color="text.secondary">
            You don&apos;t have permission to open <strong>{subject}</strong>. Ask your organisation owner to assign module
            access in the Administration panel.
          </Typography>
          {canAccess('/dashboard') && (
            <Button component={RouterLink} to="/dashboard" variant="contained" startIcon={<HomeOutlined />}>
              Go to dashboard
            </Button>
          )}
        </Stack>
      </Card>
    </Box>
  );
}
