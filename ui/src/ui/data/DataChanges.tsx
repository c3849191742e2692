// A page-wide count of successful changes. Every load made with `useCommand`
// runs again when it moves, so a figure elsewhere on the page (the counts at
// the top of /school, say) never stays stale after an add or a delete.
import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from 'react';

interface DataChangesValue {
  version: number;
  reportChange: () => void;
}

const DataChangesContext = createContext<DataChangesValue | null>(null);

export function DataChangesProvider({ children }: { children: ReactNode }) {
  const [version, setVersion] = useState(0);
  const reportChange = useCallback(() => setVersion((v) => v + 1), []);
  const value = useMemo(() => ({ version, reportChange }), [version, reportChange]);
  return <DataChangesContext.Provider value={value}>{children}</DataChangesContext.Provider>;
}

// Outside a provider nothing else on the page can depend on a change, so a
// fixed version and a no-op report are the honest answer.
const standalone: DataChangesValue = { version: 0, reportChange: () => undefined };

export function useDataChanges(): DataChangesValue {
  return useContext(DataChangesContext) ?? standalone;
}
