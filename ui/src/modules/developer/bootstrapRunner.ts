// Runs the organisation's bootstrap script with its SQ object and keeps the
// hooks it registers. One runner for the whole page runtime.
import type { DeveloperVariables } from './api';

export const DEV_LOG_PREFIX = '[SQ Dev]';

export interface BootstrapResult {
  ok: boolean;
  error?: string;
}

type Hook = (context: { variables: DeveloperVariables; log: (...args: unknown[]) => void }) => void;

const runner = {
  readyHooks: [] as unknown[],
  moduleHooks: [] as { moduleName: unknown; fn: unknown }[],
  runCount: 0,
};

const log = (...args: unknown[]) => console.log(DEV_LOG_PREFIX, ...args);

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function runBootstrap(script: string | null | undefined, variables: DeveloperVariables): BootstrapResult {
  runner.readyHooks = [];
  runner.moduleHooks = [];
  const thisRun = ++runner.runCount;
  const SQ = {
    variables,
    log,
    onReady: (fn: unknown) => {
      runner.readyHooks.push(fn);
    },
    onModule: (moduleName: unknown, fn: unknown) => {
      runner.moduleHooks.push({ moduleName, fn });
    },
  };
  try {
    const compiled = new Function('SQ', '"use strict";\n' + (script ?? '')) as (sq: typeof SQ) => unknown;
    compiled.call(undefined, SQ);
    const context = { variables, log };
    for (const hook of runner.readyHooks) {
      if (runner.runCount !== thisRun) return { ok: false, error: 'Bootstrap superseded' };
      (hook as Hook)(context);
    }
    return { ok: true };
  } catch (error) {
    const message = messageOf(error);
    console.error(DEV_LOG_PREFIX, 'Bootstrap failed:', message);
    return { ok: false, error: message };
  }
}

export function runModuleHooks(moduleName: string, variables: DeveloperVariables): void {
  const context = {
    variables,
    log: (...args: unknown[]) => console.log(DEV_LOG_PREFIX, `[${moduleName}]`, ...args),
  };
  for (const hook of runner.moduleHooks) {
    if (hook.moduleName !== moduleName && hook.moduleName !== '*') continue;
    try {
      (hook.fn as Hook)(context);
    } catch (error) {
      console.error(DEV_LOG_PREFIX, `Module hook failed (${moduleName}):`, error);
    }
  }
}
