import { Box, Typography } from '@mui/material';

export function SettingsPage() {
  return (
    <Box sx={{ maxWidth: 800, mx: 'auto', p: 3 }}>
      <Typography variant="h4" component="h2">Offline Settings</Typography>
    </Box>
  );
}
