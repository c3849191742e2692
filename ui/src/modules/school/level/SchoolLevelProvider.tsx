// The active education level of a school page and the school's enabled levels.
// Every school page mounts its own provider, so each visit starts afresh.
import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { getSchoolSettings, type EducationLevel, type SchoolSettings } from '../api';
import { educationLevels, getLevelMeta, institutionTitleFor, type EducationLevelMeta } from './educationLevels';

export interface SchoolLevelContextValue {
  settings: SchoolSettings;
  enabledLevels: EducationLevel[];
  defaultLevel: EducationLevel;
  activeLevel: EducationLevel;
  setActiveLevel: (level: EducationLevel) => void;
  institutionTitle: string;
  refreshSettings: () => Promise<void>;
  loading: boolean;
}

const SchoolLevelContext = createContext<SchoolLevelContextValue | null>(null);

const standBySettings = (): SchoolSettings => ({
  orgId: '', enabledLevels: [...educationLevels], defaultLevel: 'primary', updatedAt: new Date().toISOString(),
});

export function SchoolLevelProvider({ children }: { children: ReactNode }) {
  const [settings, setSettings] = useState<SchoolSettings>(standBySettings);
  const [chosen, setChosen] = useState<EducationLevel>('primary');
  const [loading, setLoading] = useState(true);

  const refreshSettings = useCallback(async () => {
    try {
      const answer = await getSchoolSettings(null);
      if (answer?.success && answer.data) {
        const data = answer.data;
        setSettings(data);
        setChosen((current) => (data.enabledLevels?.includes(current) ? current : (data.defaultLevel ?? 'primary')));
      }
    } catch {
      // A failed read keeps the defaults: all three levels, primary first.
    } finally {
      setLoading(false);
    }
  }, []);

  useEffect(() => {
    void refreshSettings();
  }, [refreshSettings]);

  const value = useMemo<SchoolLevelContextValue>(() => {
    const enabledLevels = settings.enabledLevels ?? [...educationLevels];
    const defaultLevel = settings.defaultLevel ?? 'primary';
    const activeLevel = enabledLevels.includes(chosen) ? chosen : defaultLevel;
    const institutionTitle = settings.institutionName ? settings.institutionName : institutionTitleFor(enabledLevels);
    return { settings, enabledLevels, defaultLevel, activeLevel, setActiveLevel: setChosen, institutionTitle, refreshSettings, loading };
  }, [settings, chosen, refreshSettings, loading]);

  return <SchoolLevelContext.Provider value={value}>{children}</SchoolLevelContext.Provider>;
}

export function useSchoolLevel(): SchoolLevelContextValue {
  const value = useContext(SchoolLevelContext);
  if (!value) throw new Error('useSchoolLevel must be used within SchoolLevelProvider');
  return value;
}

export function useLevelMeta(): EducationLevelMeta {
  return getLevelMeta(useSchoolLevel().activeLevel);
}
