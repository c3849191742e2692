import { Box, Link, Typography } from '@mui/material';
import { Link as RouterLink } from 'react-router';

export function WorkspaceFooter() {
  return (
    <Box component="footer" sx={{ my: 4, width: '100%', maxWidth: 1700, textAlign: 'center' }}>
      <Typography variant="caption" color="text.secondary">
        © {new Date().getFullYear()} Starling Oak School ·{' '}
        <Link component={RouterLink} to="/docs" variant="caption" color="text.secondary">
          Documentation
        </Link>
      </Typography>
    </Box>
  );
}
