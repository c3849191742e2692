import { useEffect } from 'react';
import { applyTheme, readStoredTheme } from './orgTheme';

/** Applies the stored organisation theme once when it mounts. */
export function ThemeRestorer() {
  useEffect(() => {
    applyTheme(readStoredTheme());
  }, []);
  return null;
}
