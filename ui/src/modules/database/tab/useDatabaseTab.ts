// The state and actions of the database tab: the settings form and what was
// loaded, the status and the latest log entries, the runs started here, the
// connection test, and the JSON export and import of the local store.
import { useCallback, useState } from 'react';
import type { JsonValue } from '../../../api/commands.generated';
import { errorText } from '../../../api/invokeCommand';
import { useCommand, failureText } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { settled } from '../../../ui/data/settled';
import { useSeededForm } from '../../../ui/data/useSeededForm';
import { saveTextFile } from '../../../ui/download/downloadCsv';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { todayUtc } from '../../../ui/format/recordText';
import { useOnlineStatus } from '../../connectivity/useOnlineStatus';
import {
  cancelSync, exportLocalDatabase, getDatabaseSettings, getSyncStatus, importLocalDatabase, listSyncLogs, pullNow, pushNow,
  saveDatabaseSettings, syncNow, testDatabaseConnection,
} from '../api';
import { saveSyncLogsCsv } from '../syncLogText';
import type { ImportAnswer, SyncRunResult } from '../types';
import { formWithLoaded, INITIAL_FORM, settingsInput } from './settingsForm';
import { useTabAutoSync } from './useTabAutoSync';

const RECENT_LOG_ENTRIES = 30;

export interface TestResult {
  success: boolean;
  message: string;
}

const runMessage = (result: SyncRunResult | undefined) =>
  `Sync complete — pushed ${result?.pushed ?? 0}, pulled ${result?.pulled ?? 0}, failed ${result?.failed ?? 0}`;
const importMessage = (answer: ImportAnswer | undefined) =>
  `Imported ${answer?.imported ?? 0} records: ${answer?.added ?? 0} added, ${answer?.replaced ?? 0} replaced, ${answer?.skipped ?? 0} already here, ${answer?.refused ?? 0} refused`;

export function useDatabaseTab() {
  const { isOnline } = useOnlineStatus();
  const { notify } = useFeedback();
  const [testing, setTesting] = useState(false);
  const [testResult, setTestResult] = useState<TestResult | null>(null);

  const settings = useCommand(getDatabaseSettings, [isOnline]);
  const status = useCommand(() => getSyncStatus(isOnline), [isOnline]);
  const logs = useCommand(() => listSyncLogs(RECENT_LOG_ENTRIES), [isOnline]);
  // A reload after a run answers the same settings and keeps what was typed.
  const { form, setForm } = useSeededForm(settings.data ?? undefined, (loaded, current) => formWithLoaded(current, loaded), INITIAL_FORM);
  useTabAutoSync(form, isOnline);

  const save = useCommandAction(() => saveDatabaseSettings(settingsInput(form)), { shown: 'notify', success: 'Database settings saved' });
  const full = useCommandAction(syncNow, { shown: 'notify', success: runMessage });
  const push = useCommandAction(pushNow, { shown: 'notify', success: runMessage });
  const pull = useCommandAction(pullNow, { shown: 'notify', success: runMessage });
  const cancel = useCommandAction(cancelSync, { shown: 'notify' });
  const importer = useCommandAction(importLocalDatabase, { shown: 'notify', success: importMessage });
  const running = full.pending || push.pending || pull.pending;

  const reload = useCallback(async () => {
    await Promise.all([settings.reload(), status.reload(), logs.reload()]);
  }, [settings, status, logs]);

  const testConnection = useCallback(async () => {
    setTestResult(null);
    setTesting(true);
    const answer = await settled(testDatabaseConnection(form.mongoUri ?? null));
    setTestResult(answer.success && answer.data ? { success: answer.data.success, message: answer.data.message } : { success: false, message: failureText(answer) });
    setTesting(false);
  }, [form.mongoUri]);

  const exportLocal = useCallback(async () => {
    const answer = await settled(exportLocalDatabase());
    if (!answer.success || !answer.data) {
      notify('error', answer.error || 'Export failed');
      return;
    }
    saveTextFile(`starlingoak-db-${todayUtc()}.json`, JSON.stringify(answer.data, null, 2), 'application/json');
    notify('success', 'Database exported as JSON');
  }, [notify]);

  const importFile = useCallback(async (file: File) => {
    let payload: JsonValue;
    try {
      payload = JSON.parse(await file.text()) as JsonValue;
    } catch (error) {
      notify('error', errorText(error, 'The file is not valid JSON'));
      return;
    }
    await importer.run(payload);
  }, [notify, importer]);

  const exportLogs = useCallback(async () => {
    const failure = await saveSyncLogsCsv();
    if (failure) notify('error', failure);
  }, [notify]);

  return {
    isOnline, form, setForm, settings, status, logs, reload,
    saving: save.pending, save: () => void save.run(),
    testing, testResult, testConnection,
    running, runFull: () => void full.run(), runPush: () => void push.run(), runPull: () => void pull.run(), cancel: () => void cancel.run(),
    exportLocal, importFile, exportLogs,
  };
}

export type DatabaseTab = ReturnType<typeof useDatabaseTab>;
