// Text written in a tone (a figure that warns, fails or is safe) on the
// page's paper, at 4.5:1 at least: the palette's main shades, except where
// the main shade is a fill colour that text cannot take: the light theme's
// warning (1.5:1 on white) takes a darker shade of its scale, the dark
// theme's danger (3:1 on its paper) the lighter one.
import type { Theme } from '@mui/material';
import { orange } from './colorScales';

export type Tone = 'danger' | 'warning' | 'safe';

export function toneText(theme: Theme, tone: Tone): string {
  if (tone === 'danger') return theme.palette.mode === 'light' ? theme.palette.error.main : theme.palette.error.light;
  if (tone === 'safe') return theme.palette.success.main;
  return theme.palette.mode === 'light' ? orange[600] : theme.palette.warning.main;
}
