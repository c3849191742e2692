// Loads the reports page's figures for a period. An answer with success false
// drops the figures (the page shows zeros with the error); a rejected call
// keeps what is shown. Only the newest load's answer is taken, so a slow
// answer for an earlier period never replaces the chosen one.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ReportsPageData } from '../../../api/commands.generated';
import { errorText } from '../../../api/invokeCommand';
import { getReportsPageData } from '../api';

export interface ReportsDataView {
  data: ReportsPageData | null;
  loading: boolean;
  error: string | null;
  reload: () => void;
}

export function useReportsData(range: string): ReportsDataView {
  const [data, setData] = useState<ReportsPageData | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const latest = useRef(0);

  const reload = useCallback(async () => {
    const ticket = ++latest.current;
    setLoading(true);
    setError(null);
    try {
      const answer = await getReportsPageData(range);
      if (ticket !== latest.current) return;
      if (answer.success && answer.data) {
        setData(answer.data);
      } else {
        setError(answer.error || 'Failed to load reports');
        setData(null);
      }
    } catch (reason) {
      if (ticket !== latest.current) return;
      setError(errorText(reason));
    }
    setLoading(false);
  }, [range]);

  useEffect(() => {
    void reload();
  }, [reload]);

  return { data, loading, error, reload: () => void reload() };
}
