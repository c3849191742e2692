import { Box, CircularProgress, Paper, Typography } from '@mui/material';

/** Shown in place of a route's content while that route's page is loading. */
export function LoadingView({ inline = false }: { inline?: boolean }) {
  return (
    <Box sx={{ minHeight: inline ? "50vh" : "100vh", display: "flex", flexDirection: "column", alignItems: "center", justifyContent: "center", bgcolor: inline ? "transparent" : "background.default", px: 2 }}>
      <Paper
        sx={(theme) => ({
          p: 4, minWidth: 200, borderRadius: `${Number(theme.shape.borderRadius) * 3}px`, bgcolor: 'background.paper',
          border: `1px solid ${theme.palette.divider}`, boxShadow: '0 12px 40px rgba(0, 0, 0, 0.06)',
          display: 'flex', flexDirection: 'column', alignItems: 'center',
        })}
      >
        <CircularProgress size={40} thickness={3.2} sx={{ mb: 2, '& circle': { strokeLinecap: 'round' } }} />
        <Typography variant="body1" fontWeight={600} color="text.primary" sx={{ letterSpacing: '0.02em' }}>Loading</Typography>
        <Typography variant="caption" color="text.secondary" fontWeight={500} sx={{ mt: 0.25 }}>Preparing your workspace</Typography>
      </Paper>
    </Box>
  );
}
