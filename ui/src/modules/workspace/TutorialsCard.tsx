import ArrowForward from '@mui/icons-material/ArrowForward';
import PlayCircleOutline from '@mui/icons-material/PlayCircleOutline';
import { alpha, Box, Button, Stack, Typography } from '@mui/material';
import { Link as RouterLink } from 'react-router';

export function TutorialsCard() {
  return (
    <Box sx={(theme) => ({ p: 1.5, borderRadius: 2, bgcolor: alpha(theme.palette.primary.main, 0.08), border: `1px solid ${alpha(theme.palette.primary.main, 0.16)}` })}>
      <Stack direction="row" spacing={1.25} alignItems="center">
        <PlayCircleOutline color="primary" />
        <Box sx={{ minWidth: 0 }}>
          <Typography variant="body2" fontWeight={700}>Watch tutorials</Typography>
          <Typography variant="caption" color="text.secondary" component="div">Step-by-step module guides</Typography>
        </Box>
      </Stack>
      <Button component={RouterLink} to="/docs" size="small" endIcon={<ArrowForward />} sx={{ mt: 1 }}>
        Open docs
      </Button>
    </Box>
  );
}
