// A form seeded from loaded data, the one way an edit form starts from a
// stored record. It takes the data's form when the data first arrives and
// again when the stored data itself changes; a reload that answers the same
// data (every load reruns after a save anywhere on the page) keeps the edits.
import { useCallback, useEffect, useRef, useState, type Dispatch, type SetStateAction } from 'react';

export interface SeededForm<F> {
  form: F;
  setForm: Dispatch<SetStateAction<F>>;
  /** Back to the loaded data's form, dropping the edits. */
  reseed: () => void;
}

/** `formOf` may keep parts of the form as it stands (typed credentials, say). */
export function useSeededForm<T, F>(data: T | undefined, formOf: (data: T, current: F) => F, blank: F): SeededForm<F> {
  const key = data === undefined ? undefined : JSON.stringify(data);
  const seededFrom = useRef(key);
  const [form, setForm] = useState<F>(() => (data === undefined ? blank : formOf(data, blank)));

  useEffect(() => {
    if (data === undefined || key === seededFrom.current) return;
    seededFrom.current = key;
    setForm((current) => formOf(data, current));
    // The key stands for the data; formOf is read as it is at that moment.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key]);

  const reseed = useCallback(() => {
    if (data !== undefined) setForm((current) => formOf(data, current));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key]);
  return { form, setForm, reseed };
}
