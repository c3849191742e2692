// The active education level of a school page and the school's enabled levels.
// Every school page mounts its own provider, so each visit starts afresh.
import { createContext, useContext, useEffect, useMemo, useState, type ReactNode } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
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
  const [standBy] = useState(standBySettings);
  const [chosen, setChosen] = useState<EducationLevel>('primary');
  // A failed read keeps the defaults (all three levels, primary first) and says nothing.
  const read = useCommand(() => getSchoolSettings(null), [], { shown: 'inline' });
  const settings = read.data ?? standBy;
  const refreshSettings = read.reload;
  const loading = read.loading;

  useEffect(() => {
    // A level the school no longer offers gives way to its default.
    if (read.data) setChosen((current) => (settings.enabledLevels?.includes(current) ? current : (settings.defaultLevel ?? 'primary')));
  }, [read.data]);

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
