// A fake desktop window bridge: answers each command from a table of handlers
// and records the calls, so tests go through the real invokeCommand. A handler
// may answer a promise, to hold an answer back.
import type { Row } from '../api/answers';
export type FakeHandler = (args: Row) => unknown;

export interface FakeBridge {
  calls: { command: string; args: Row }[];
  uninstall: () => void;
}

export function installFakeBridge(handlers: Record<string, FakeHandler>): FakeBridge {
  const calls: FakeBridge['calls'] = [];
  window.webkit = {
    messageHandlers: {
      oak: {
        postMessage: async ({ command, args }) => {
          calls.push({ command, args });
          const handler = handlers[command];
          if (!handler) return JSON.stringify({ resolved: false, error: `Command ${command} not found` });
          try {
            return JSON.stringify({ resolved: true, value: (await handler(args)) ?? null });
          } catch (error) {
            return JSON.stringify({ resolved: false, error: String(error instanceof Error ? error.message : error) });
          }
        },
      },
    },
  };
  return { calls, uninstall: () => delete window.webkit };
}
