import { alpha, type Theme } from '@mui/material';

export type Tone = 'safe' | 'warning' | 'danger' | 'neutral';

export function toneColor(theme: Theme, tone: Tone | string): string {
  if (tone === 'warning') return theme.palette.warning.main;
  if (tone === 'danger') return theme.palette.error.main;
  if (tone === 'safe') return theme.palette.success.main;
  return theme.palette.text.primary;
}

function toneBackground(theme: Theme, tone: Tone | string): string {
  if (tone === 'neutral') return alpha(theme.palette.divider, 0.4);
  if (tone === 'safe') return alpha(theme.palette.success.main, 0.1);
  if (tone === 'warning') return alpha(theme.palette.warning.main, 0.1);
  return alpha(theme.palette.error.main, 0.1);
}

/** The sx of a 40 by 40 tile in the tone's colours. */
export function toneIconTile(tone: Tone | string) {
  return (theme: Theme) => ({
    width: 40, height: 40, borderRadius: 1.5, display: 'grid', placeItems: 'center', flexShrink: 0,
    color: toneColor(theme, tone), bgcolor: toneBackground(theme, tone),
  });
}
