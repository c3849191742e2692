// Loads the organisation's developer settings for the workspace and, while
// developer mode is on, applies the override theme and runs the bootstrap
// script, provided the owner approved its exact text on this device.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { errorText } from '../../api/invokeCommand';
import { applyTheme } from '../../ui/theme/orgTheme';
import { resolveOverrideOrDefault } from '../overrides/api';
import { getDeveloperSettings, type DeveloperSettings, type DeveloperVariables } from './api';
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
  const [loading, setLoading] = useState(true);
  const [settings, setSettings] = useState<DeveloperSettings | null>(null);
  const [lastError, setLastError] = useState<string | null>(null);
  const [awaiting, setAwaiting] = useState<string | null>(null);
  const [approvalCheck, setApprovalCheck] = useState(0);

  const refresh = useCallback(async () => {
    if (!companyId) {
      setSettings(null);
      setLoading(false);
      return;
    }
    setLoading(true);
    try {
      const answer = await getDeveloperSettings(companyId);
      if (!answer?.success || !answer.data) {
        setLastError(answer?.error || 'Failed to load developer settings');
        setSettings(null);
      } else {
        setSettings(answer.data);
        setLastError(null);
      }
    } catch (error) {
      setLastError(errorText(error, 'Failed to load developer settings'));
      setSettings(null);
    } finally {
      setLoading(false);
      setApprovalCheck((n) => n + 1);
    }
  }, [companyId]);

  useEffect(() => {
    void refresh();
  }, [refresh]);

  const devModeEnabled = settings?.devModeEnabled === true;
  const script = settings?.bootstrapScript;
  const variables = settings?.variables;
  const lastRun = useRef<{ devMode: boolean; script?: string; variables?: unknown } | null>(null);

  useEffect(() => {
    if (!devModeEnabled || !settings) {
      setAwaiting(null);
      return;
    }
    const previous = lastRun.current;
    if (previous && previous.devMode === devModeEnabled && previous.script === script && previous.variables === variables) return;
    const text = typeof script === 'string' ? script : '';
    if (!companyId || !isScriptApproved(companyId, text)) {
      // Not counted as a run: once approved, the next load runs it.
      setAwaiting(text);
      setLastError(SCRIPT_AWAITS_APPROVAL);
      return;
    }
    lastRun.current = { devMode: devModeEnabled, script, variables };
    setAwaiting(null);
    void loadOverrideTheme();
    const result = runBootstrap(text, (variables ?? {}) as DeveloperVariables);
    if (!result.ok) setLastError(result.error || 'Bootstrap script failed');
  }, [devModeEnabled, script, variables, settings, companyId, approvalCheck]);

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
