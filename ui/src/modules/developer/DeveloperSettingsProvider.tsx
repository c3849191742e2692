// Loads the organisation's developer settings for the workspace and, while
// developer mode is on, applies the override theme and runs the bootstrap
// script, provided the owner approved its exact text on this device.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { useCommand } from '../../ui/data/useCommand';
import { applyTheme } from '../../ui/theme/orgTheme';
import { loadDeveloperSettings, resolveOverrideOrDefault, type DeveloperSettings, type DeveloperVariables } from './api';
import { runBootstrap, runModuleHooks } from './bootstrapRunner';
import { isScriptApproved, SCRIPT_AWAITS_APPROVAL } from './scriptApproval';

export interface DeveloperSettingsContextValue {
  loading: boolean;
  settings: DeveloperSettings | null;
  devModeEnabled: boolean;
  lastError: string | null;
  refresh: () => Promise<void>;
  runModuleHook: (moduleName: string) => void;
  /** The stored script that waits for the owner's approval on this device, if any. */
  scriptAwaitingApproval: string | null;
}

const defaultValue: DeveloperSettingsContextValue = {
  loading: false,
  settings: null,
  devModeEnabled: false,
  lastError: null,
  refresh: async () => {},
  runModuleHook: () => {},
  scriptAwaitingApproval: null,
};

const DeveloperSettingsContext = createContext<DeveloperSettingsContextValue>(defaultValue);

export const DEFAULT_THEME_OVERRIDE = JSON.stringify({ primaryColor: '' }, null, 2);

export async function loadOverrideTheme(): Promise<void> {
  try {
    const answer = (await resolveOverrideOrDefault('ui/theme.json', DEFAULT_THEME_OVERRIDE)) as unknown as {
      data?: { content?: unknown };
      content?: unknown;
    };
    const content = answer?.data?.content ?? answer?.content;
    if (typeof content !== 'string' || !content) return;
    const parsed: unknown = JSON.parse(content);
    if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) return;
    const { primaryColor, darkMode } = parsed as { primaryColor?: string; darkMode?: boolean };
    applyTheme({ primaryColor, darkMode });
  } catch {
    // The override theme is optional; any failure leaves the colour as it was.
  }
}

export function DeveloperSettingsProvider({ companyId, children }: { companyId?: string; children: ReactNode }) {
  // Read again after each change on the page, as every load is; the script
  // runs only when what it runs with changed (see below).
  const read = useCommand(companyId ? () => loadDeveloperSettings(companyId) : null, [companyId], { shown: 'inline' });
  const settings = companyId && read.error === null ? (read.data ?? null) : null;
  const loading = companyId ? read.loading : false;
  const [runError, setRunError] = useState<string | null>(null);
  const lastError = read.error ?? runError;
  const [awaiting, setAwaiting] = useState<string | null>(null);
  const [approvalCheck, setApprovalCheck] = useState(0);
  const { reload } = read;
  const refresh = useCallback(async () => {
    await reload();
    setApprovalCheck((n) => n + 1);
  }, [reload]);

  const devModeEnabled = settings?.devModeEnabled === true;
  const script = settings?.bootstrapScript;
  const variables = settings?.variables;
  // The variables as text: a reload answers an equal copy, which must not run the script again.
  const variablesText = JSON.stringify(variables ?? null);
  const lastRun = useRef<{ devMode: boolean; script?: string; variables: string } | null>(null);

  useEffect(() => {
    if (!devModeEnabled || !settings) {
      setAwaiting(null);
      return;
    }
    const previous = lastRun.current;
    if (previous && previous.devMode === devModeEnabled && previous.script === script && previous.variables === variablesText) return;
    const text = typeof script === 'string' ? script : '';
    if (!companyId || !isScriptApproved(companyId, text)) {
      // Not counted as a run: once approved, the next load runs it.
      setAwaiting(text);
      setRunError(SCRIPT_AWAITS_APPROVAL);
      return;
    }
    lastRun.current = { devMode: devModeEnabled, script, variables: variablesText };
    setAwaiting(null);
    setRunError(null);
    void loadOverrideTheme();
    const result = runBootstrap(text, (variables ?? {}) as DeveloperVariables);
    if (!result.ok) setRunError(result.error || 'Bootstrap script failed');
  }, [devModeEnabled, script, variables, variablesText, settings, companyId, approvalCheck]);

  const runModuleHook = useCallback(
    (moduleName: string) => {
      if (!devModeEnabled || awaiting !== null) return;
      runModuleHooks(moduleName, (variables ?? {}) as DeveloperVariables);
    },
    [devModeEnabled, variables, awaiting],
  );

  const value = useMemo(
    () => ({ loading, settings, devModeEnabled, lastError, refresh, runModuleHook, scriptAwaitingApproval: awaiting }),
    [loading, settings, devModeEnabled, lastError, refresh, runModuleHook, awaiting],
  );
  return <DeveloperSettingsContext.Provider value={value}>{children}</DeveloperSettingsContext.Provider>;
}

export function useDeveloperSettings(): DeveloperSettingsContextValue {
  return useContext(DeveloperSettingsContext);
}
