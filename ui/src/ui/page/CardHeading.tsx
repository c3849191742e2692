// A settings card's heading: its icon in the brand colour, then its title.
import { Stack, Typography } from '@mui/material';
import type { ReactElement } from 'react';

export function CardHeading({ icon, title }: { icon?: ReactElement; title: string }) {
  return (
    <Stack direction="row" spacing={1.25} alignItems="center">
      {icon}
      <Typography variant="h6" component="h3" fontWeight={700}>{title}</Typography>
    </Stack>
  );
}
