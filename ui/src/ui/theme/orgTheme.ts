// The organisation theme kept in local storage under "sq-org-theme" and
// applied as the CSS property "--sq-primary" for the organisation's own styles.
import { isRecord } from '../../api/answers';

export interface OrgTheme {
  primaryColor?: string;
  darkMode?: boolean;
}

export const ORG_THEME_STORAGE_KEY = 'sq-org-theme';

export function parseOrgTheme(text: string | null): OrgTheme {
  if (!text) return {};
  try {
    const parsed: unknown = JSON.parse(text);
    return isRecord(parsed) ? (parsed as OrgTheme) : {};
  } catch {
    return {};
  }
}

export function readStoredTheme(): OrgTheme {
  try {
    return parseOrgTheme(window.localStorage.getItem(ORG_THEME_STORAGE_KEY));
  } catch {
    return {};
  }
}

export function applyTheme(theme: OrgTheme): void {
  if (typeof theme.primaryColor === 'string' && theme.primaryColor) {
    document.documentElement.style.setProperty('--sq-primary', theme.primaryColor);
  }
}

/** Stores, then applies; a failing write reaches the caller and applies nothing. */
export function saveTheme(theme: OrgTheme): void {
  window.localStorage.setItem(ORG_THEME_STORAGE_KEY, JSON.stringify(theme));
  applyTheme(theme);
}
