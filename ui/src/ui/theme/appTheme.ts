import { createTheme, type PaletteMode, type Shadows, type Theme } from '@mui/material';
import { componentsFor } from './components';
import { baseShadow, paletteFor } from './palette';

export function buildAppTheme(mode: PaletteMode): Theme {
  const defaults = createTheme();
  const shadows = [...defaults.shadows] as Shadows;
  shadows[0] = 'none';
  shadows[1] = baseShadow[mode];
  return createTheme({
    palette: paletteFor(mode),
    shape: { borderRadius: 6 },
    shadows,
    typography: {
      fontFamily: 'Inter, sans-serif',
      h1: { fontSize: 48, fontWeight: 600, lineHeight: 1.2, letterSpacing: -0.5 },
      h2: { fontSize: 36, fontWeight: 600, lineHeight: 1.2 },
      h3: { fontSize: 30, lineHeight: 1.2 },
      h4: { fontSize: 24, fontWeight: 600, lineHeight: 1.5 },
      h5: { fontSize: 20, fontWeight: 600 },
      h6: { fontSize: 18, fontWeight: 600 },
      subtitle1: { fontSize: 18 },
      subtitle2: { fontSize: 14, fontWeight: 500 },
      body1: { fontSize: 14 },
      body2: { fontSize: 14, fontWeight: 400 },
      caption: { fontSize: 12, fontWeight: 400 },
    },
    components: componentsFor(mode),
  });
}
