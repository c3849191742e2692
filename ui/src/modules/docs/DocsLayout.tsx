import ArrowBack from '@mui/icons-material/ArrowBack';
import MenuBookOutlined from '@mui/icons-material/MenuBookOutlined';
import { AppBar, Box, Button, Toolbar, Typography } from '@mui/material';
import type { ReactNode } from 'react';
import { Link as RouterLink } from 'react-router';

export function DocsLayout({ children }: { children: ReactNode }) {
  return (
    <Box sx={{ minHeight: '100vh', bgcolor: 'background.default' }}>
      <AppBar position="sticky" elevation={0} color="inherit" sx={{ borderBottom: 1, borderColor: 'divider', bgcolor: 'background.paper' }}>
        <Toolbar sx={{ gap: 1.5 }}>
          <MenuBookOutlined color="primary" />
          <Typography variant="h6" component="div" fontWeight={800} sx={{ flex: 1 }} noWrap>Starling Oak Docs</Typography>
          <Button component={RouterLink} to="/dashboard" variant="contained" startIcon={<ArrowBack />}>Back to ERP</Button>
        </Toolbar>
      </AppBar>
      {children}
    </Box>
  );
}
