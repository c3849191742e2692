// The workspace's own back and forward list: distinct paths and a position,
// kept while the workspace layout is mounted. The browser history is not used.
import { useCallback, useEffect, useState } from 'react';
import { useNavigate } from 'react-router';

export interface InAppHistory {
  entries: string[];
  position: number;
}

export function advanceHistory(history: InAppHistory, path: string): InAppHistory {
  if (history.entries[history.position] === path) return history;
  const found = history.entries.indexOf(path);
  if (found >= 0) return { entries: history.entries, position: found };
  const entries = [...history.entries.slice(0, history.position + 1), path];
  return { entries, position: entries.length - 1 };
}

export function useInAppHistory(currentPath: string) {
  const navigate = useNavigate();
  const [history, setHistory] = useState<InAppHistory>({ entries: [currentPath], position: 0 });

  useEffect(() => {
    setHistory((previous) => advanceHistory(previous, currentPath));
  }, [currentPath]);

  const canGoBack = history.position > 0;
  const canGoForward = history.position < history.entries.length - 1;
  const goBack = useCallback(() => {
    if (history.position > 0) navigate(history.entries[history.position - 1]);
  }, [history, navigate]);
  const goForward = useCallback(() => {
    if (history.position < history.entries.length - 1) navigate(history.entries[history.position + 1]);
  }, [history, navigate]);
  return { canGoBack, canGoForward, goBack, goForward };
}
