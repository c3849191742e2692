import { Stack, Typography } from '@mui/material';
import type { ReactNode } from 'react';

/** A finance tab's heading with its buttons beside it (under it on a phone). */
export function TabHeading({ title, children }: { title: string; children: ReactNode }) {
  return (
    <Stack direction={{ xs: 'column', sm: 'row' }} justifyContent="space-between" alignItems={{ sm: 'center' }} gap={1}>
      <Typography variant="h6" component="h3" fontWeight={700}>{title}</Typography>
      <Stack direction="row" gap={1} flexWrap="wrap" alignItems="center">{children}</Stack>
    </Stack>
  );
}
