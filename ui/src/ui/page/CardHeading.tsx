// A settings card's heading (its icon in the brand colour, then its title),
// and the card that stands its heading above its parts.
import { Card, Stack, Typography } from '@mui/material';
import type { ReactElement, ReactNode } from 'react';

export function CardHeading({ icon, title }: { icon?: ReactElement; title: string }) {
  return (
    <Stack direction="row" spacing={1.25} alignItems="center">
      {icon}
      <Typography variant="h6" component="h3" fontWeight={700}>{title}</Typography>
    </Stack>
  );
}

export interface HeadedCardProps {
  icon?: ReactElement;
  title: string;
  /** The space between the heading and each part. */
  spacing?: number;
  testId?: string;
  children: ReactNode;
}

export function HeadedCard({ icon, title, spacing = 1.5, testId, children }: HeadedCardProps) {
  return (
    <Card data-testid={testId}>
      <Stack spacing={spacing}>
        <CardHeading icon={icon} title={title} />
        {children}
      </Stack>
    </Card>
  );
}
