import { CssBaseline, ThemeProvider, type PaletteMode } from '@mui/material';
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { ORG_THEME_STORAGE_KEY, parseOrgTheme, readStoredTheme } from './orgTheme';
import { buildAppTheme } from './appTheme';

/** The application theme; dark when the stored organisation theme asks for it. */
export function AppThemeProvider({ children }: { children: ReactNode }) {
  const [mode, setMode] = useState<PaletteMode>('light');

  useEffect(() => {
    if (readStoredTheme().darkMode === true) setMode('dark');
    const onStorage = (event: StorageEvent) => {
      if (event.key !== ORG_THEME_STORAGE_KEY || event.newValue === null) return;
      try {
        JSON.parse(event.newValue);
      } catch {
        return;
      }
      setMode(parseOrgTheme(event.newValue).darkMode === true ? 'dark' : 'light');
    };
    window.addEventListener('storage', onStorage);
    return () => window.removeEventListener('storage', onStorage);
  }, []);

  const theme = useMemo(() => buildAppTheme(mode), [mode]);
  return (
    <ThemeProvider theme={theme}>
      <CssBaseline enableColorScheme />
      {children}
    </ThemeProvider>
  );
}
