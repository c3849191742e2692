import { Card, Typography, type CardProps } from '@mui/material';
import type { ReactNode } from 'react';

/** An outlined documentation card with an optional heading and anchor. */
export function DocCard({ title, anchor, children, sx }: { title?: ReactNode; anchor?: string; children: ReactNode; sx?: CardProps['sx'] }) {
  return (
    <Card id={anchor} variant="outlined" sx={[{ p: { xs: 2.5, md: 3 }, borderRadius: 3, scrollMarginTop: '96px' }, ...(Array.isArray(sx) ? sx : [sx])]}>
      {title && (
        <Typography variant="h6" component="h2" fontWeight={800} sx={{ mb: 1.5 }}>{title}</Typography>
      )}
      {children}
    </Card>
  );
}
