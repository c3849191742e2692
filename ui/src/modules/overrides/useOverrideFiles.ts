// The override editor's files: the stored list, the open tabs with their
// texts, content types and unsaved marks, and their open, validate, format,
// save, save-all, close, delete and create. Every outcome is told through
// `show`, the editor's own notice.
import { useCallback, useEffect, useRef, useState } from 'react';
import { errorText } from '../../api/invokeCommand';
import { deleteOverrideFile, getOverrideFile, listOverrideFiles, upsertOverrideFile, type OverrideFileItem } from './api';
import { contentTypeForPath, createdPath, STARTER_TEMPLATES, validateText } from './overrideWorkspace';

export type NoticeSeverity = 'info' | 'success' | 'error';
export const THEME_FILE = 'ui/theme.json';

export function useOverrideFiles(show: (severity: NoticeSeverity, message: string) => void) {
  const [files, setFiles] = useState<OverrideFileItem[]>([]);
  const [selected, setSelected] = useState(THEME_FILE);
  const [tabs, setTabs] = useState<string[]>([THEME_FILE]);
  const [active, setActive] = useState(THEME_FILE);
  const [texts, setTexts] = useState<Record<string, string>>({});
  const [types, setTypes] = useState<Record<string, string>>({});
  const [modified, setModified] = useState<Set<string>>(new Set());
  const [loading, setLoading] = useState(false);
  const [saving, setSaving] = useState(false);
  // Save-all and the keyboard read the latest texts without waiting for a render.
  const textsRef = useRef(texts);
  textsRef.current = texts;
  const showRef = useRef(show);
  showRef.current = show;

  const unmark = (path: string) => setModified((m) => { const next = new Set(m); next.delete(path); return next; });
  const mark = (path: string) => setModified((m) => new Set(m).add(path));

  const loadList = useCallback(async () => {
    setLoading(true);
    try {
      const answer = await listOverrideFiles();
      if (answer.success) setFiles(answer.data?.files ?? []);
      else showRef.current('error', answer.error || 'Failed to load files');
    } catch (reason) {
      showRef.current('error', errorText(reason, 'Failed to load files'));
    } finally {
      setLoading(false);
    }
  }, []);

  const open = useCallback(async (path: string) => {
    setLoading(true);
    try {
      const answer = await getOverrideFile(path);
      if (!answer.success) {
        showRef.current('error', answer.error || 'Failed to load file');
        return;
      }
      const file = answer.data?.file ?? null;
      setSelected(path);
      setActive(path);
      setTabs((t) => (t.includes(path) ? t : [...t, path]));
      setTexts((t) => ({ ...t, [path]: file ? file.content : STARTER_TEMPLATES[path] ?? '' }));
      setTypes((t) => ({ ...t, [path]: file?.contentType || contentTypeForPath(path) }));
      unmark(path);
    } catch (reason) {
      showRef.current('error', errorText(reason, 'Failed to load file'));
    } finally {
      setLoading(false);
    }
  }, []);

  // Not on the shared load: opening a file fills a tab on demand, and the
  // editor tells every outcome, loads included, in its own notice.
  useEffect(() => {
    void loadList().then(() => open(THEME_FILE));
  }, [loadList, open]);

  const textOf = (path: string) => textsRef.current[path] ?? '';

  const validate = (path: string) => {
    const result = validateText(path, textOf(path));
    if (result.kind === 'valid') show('success', 'JSON looks valid');
    else if (result.kind === 'invalid') show('error', `Invalid JSON: ${result.message}`);
    else show('info', 'No validator for this file type yet');
    return result.kind !== 'invalid';
  };

  const save = async (path: string) => {
    if (!validate(path)) return;
    setSaving(true);
    try {
      const answer = await upsertOverrideFile({ path, content: textOf(path), contentType: types[path] || contentTypeForPath(path) });
      if (answer.success) {
        show('success', 'Saved');
        unmark(path);
        await loadList();
      } else {
        show('error', answer.error || 'Save failed');
      }
    } catch (reason) {
      show('error', errorText(reason, 'Save failed'));
    } finally {
      setSaving(false);
    }
  };

  const saveAll = async () => {
    for (const path of tabs) if (modified.has(path)) await save(path);
  };

  const format = (path: string) => {
    if (!path.toLowerCase().endsWith('.json')) {
      show('info', 'Formatter is only enabled for JSON for now');
      return;
    }
    try {
      setTexts((t) => ({ ...t, [path]: JSON.stringify(JSON.parse(textOf(path)), null, 2) }));
      mark(path);
      show('success', 'Formatted JSON');
    } catch (error) {
      show('error', `Cannot format JSON: ${errorText(error, 'parse error')}`);
    }
  };

  const edit = (path: string, value: string) => {
    setTexts((t) => ({ ...t, [path]: value }));
    mark(path);
  };

  const focus = (path: string) => {
    setActive(path);
    setSelected(path);
  };

  const closeTab = (path: string) => {
    const rest = tabs.filter((t) => t !== path);
    setTabs(rest);
    unmark(path);
    if (path === active) void open(rest[0] ?? THEME_FILE);
  };

  const remove = async () => {
    const path = active;
    setSaving(true);
    try {
      const answer = await deleteOverrideFile(path);
      if (!answer.success) {
        show('error', answer.error || 'Delete failed');
        return;
      }
      show('success', 'Deleted override (default will apply)');
      await loadList();
      const rest = tabs.filter((t) => t !== path);
      setTabs(rest);
      unmark(path);
      await open(rest[0] ?? THEME_FILE);
    } catch (reason) {
      show('error', errorText(reason, 'Delete failed'));
    } finally {
      setSaving(false);
    }
  };

  /** Opens a tab for a new file, unsaved until its first save; false for a path that names no file. */
  const create = (typed: string): boolean => {
    const path = createdPath(typed);
    if (!path) return false;
    setSelected(path);
    setActive(path);
    setTabs((t) => (t.includes(path) ? t : [...t, path]));
    setTexts((t) => ({ ...t, [path]: t[path] ?? STARTER_TEMPLATES[path] ?? '' }));
    setTypes((t) => ({ ...t, [path]: t[path] ?? contentTypeForPath(path) }));
    mark(path);
    return true;
  };

  return {
    files, stored: new Set(files.map((f) => f.path)), selected, tabs, active, texts, types, modified, loading, saving,
    loadList, open, validate, save, saveAll, format, edit, focus, closeTab, remove, create,
  };
}
