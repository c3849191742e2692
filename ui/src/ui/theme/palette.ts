import type { PaletteMode, PaletteOptions } from '@mui/material';
import { alphaOf, brand, gray, orange, red } from './colorScales';

export const baseShadow: Record<PaletteMode, string> = {
  light: 'hsla(220, 30%, 5%, 0.07) 0px 4px 16px 0px, hsla(220, 25%, 10%, 0.07) 0px 8px 16px -5px',
  dark: 'hsla(220, 30%, 2%, 0.4) 0px 4px 16px 0px, hsla(220, 25%, 5%, 0.3) 0px 8px 16px -5px',
};

export function paletteFor(mode: PaletteMode): PaletteOptions {
  const dark = mode === 'dark';
  return {
    mode,
    // The brand green itself (500) reads at 3:1 against white: text, and
    // buttons that carry text, take the darker 600 (5.4:1); the green stays
    // for fills and icons (charts, avatars).
    primary: dark
      ? { light: brand[200], main: brand[400], dark: brand[600], contrastText: gray[900] }
      : { light: brand[300], main: brand[600], dark: brand[700], contrastText: '#ffffff' },
    info: dark
      ? { light: brand[200], main: brand[400], dark: brand[600], contrastText: gray[50] }
      : { light: brand[100], main: brand[600], dark: brand[700], contrastText: gray[50] },
    warning: dark
      ? { light: orange[300], main: orange[400], dark: orange[600] }
      : { light: orange[200], main: orange[300], dark: orange[500] },
    error: dark ? { light: red[300], main: red[400], dark: red[600] } : { light: red[300], main: red[400], dark: red[800] },
    success: dark
      ? { light: brand[200], main: brand[400], dark: brand[600], contrastText: gray[900] }
      : { light: brand[300], main: brand[600], dark: brand[700], contrastText: '#ffffff' },
    grey: { ...gray },
    divider: dark ? alphaOf(gray[700], 0.6) : alphaOf(gray[300], 0.4),
    background: dark ? { default: gray[900], paper: gray[800] } : { default: 'hsl(220, 60%, 97%)', paper: '#ffffff' },
    text: dark
      ? { primary: gray[50], secondary: gray[400] }
      : { primary: gray[800], secondary: gray[600] },
    action: dark
      ? { hover: alphaOf(gray[700], 0.4), selected: alphaOf(gray[700], 0.5) }
      : { hover: alphaOf(gray[200], 0.2), selected: alphaOf(gray[200], 0.3) },
  };
}
