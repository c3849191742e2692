import BugReportOutlined from '@mui/icons-material/BugReportOutlined';
import ErrorOutline from '@mui/icons-material/ErrorOutline';
import { alpha, Box, Paper, Stack, Typography } from '@mui/material';
import type { ReactNode } from 'react';

export interface ErrorCardProps {
  heading: string;
  text: string;
  message?: string;
  digest?: string;
  actions: ReactNode;
  caption: string;
}

/** The card both error views share: icon tile, texts, details and actions. */
export function ErrorCard({ heading, text, message, digest, actions, caption }: ErrorCardProps) {
  return (
    <Box sx={{ minHeight: '100vh', display: 'grid', placeItems: 'center', bgcolor: 'background.default', p: 2 }}>
      <Paper
        role="alert"
        sx={(theme) => ({
          position: 'relative', overflow: 'hidden', width: '100%', maxWidth: 600, borderRadius: '24px', p: { xs: 3, sm: 5 },
          bgcolor: 'background.paper', border: `1px solid ${theme.palette.divider}`, textAlign: 'center',
          boxShadow: `0 24px 48px ${theme.palette.mode === 'dark' ? 'rgba(0,0,0,0.4)' : 'rgba(0,0,0,0.08)'}`,
          '&::before': { content: '""', position: 'absolute', top: 0, left: 0, right: 0, height: 4, bgcolor: 'error.main' },
        })}
      >
        <Stack spacing={2.5} alignItems="center">
          <Box
            sx={(theme) => ({
              width: 96, height: 96, borderRadius: '20px', display: 'grid', placeItems: 'center', color: 'error.main',
              bgcolor: alpha(theme.palette.error.main, 0.08), border: `2px solid ${alpha(theme.palette.error.main, 0.2)}`,
            })}
          >
            <ErrorOutline sx={{ fontSize: 48 }} />
          </Box>
          <Typography variant="h4" component="h1" fontWeight={700}>{heading}</Typography>
          <Typography color="text.secondary">{text}</Typography>
          {message ? (
            <Box sx={(theme) => ({ width: '100%', textAlign: 'left', p: 2, borderRadius: 2, bgcolor: alpha(theme.palette.error.main, 0.06), border: `1px solid ${alpha(theme.palette.error.main, 0.2)}` })}>
              <Stack direction="row" spacing={1} alignItems="center" sx={{ mb: 1, color: 'error.main' }}>
                <BugReportOutlined fontSize="small" />
                <Typography variant="caption" fontWeight={700}>Error details</Typography>
              </Stack>
              <Typography component="pre" sx={{ m: 0, fontFamily: 'monospace', fontSize: '0.8rem', whiteSpace: 'pre-wrap', wordBreak: 'break-word' }}>
                {message}
              </Typography>
              {digest && (
                <Typography variant="caption" color="text.secondary" component="div" sx={{ mt: 1 }}>Error ID: {digest}</Typography>
              )}
            </Box>
          ) : null}
          <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5} sx={{ width: { xs: '100%', sm: 'auto' } }}>{actions}</Stack>
          <Typography variant="caption" color="text.secondary">{caption}</Typography>
        </Stack>
      </Paper>
    </Box>
  );
}
