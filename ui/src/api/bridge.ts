// The two ends of the native command bridge. In the desktop window the shell
// installs a message handler; under `starlingoak serve` the same calls travel
// as POST /__oak/invoke with the per-launch token from the page's meta tag.
// Both answer one JSON text: {"resolved":true,"value":...} or
// {"resolved":false,"error":"..."}.
import type { Row } from './answers';

export interface WindowMessageHandler {
  postMessage(message: { command: string; args: Row }): Promise<unknown>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { oak?: WindowMessageHandler } };
  }
}

export const BRIDGE_INVOKE_PATH = '/__oak/invoke';
export const BRIDGE_TOKEN_META = 'oak-bridge-token';

export type BridgeReply = { resolved: true; value: unknown } | { resolved: false; error: unknown };

export function windowMessageHandler(): WindowMessageHandler | undefined {
  if (typeof window === 'undefined') return undefined;
  return window.webkit?.messageHandlers?.oak;
}

export function bridgeToken(): string | null {
  if (typeof document === 'undefined') return null;
  const meta = document.querySelector<HTMLMetaElement>(`meta[name="${BRIDGE_TOKEN_META}"]`);
  const token = meta?.content?.trim();
  return token ? token : null;
}

/** Reads the bridge's JSON text (or an already parsed object) into a reply. */
export function parseBridgeReply(raw: unknown): BridgeReply {
  const parsed: unknown = typeof raw === 'string' ? JSON.parse(raw) : raw;
  if (parsed && typeof parsed === 'object' && 'resolved' in parsed) {
    const reply = parsed as { resolved: unknown; value?: unknown; error?: unknown };
    if (reply.resolved === true) return { resolved: true, value: reply.value ?? null };
    return { resolved: false, error: reply.error ?? 'Command failed' };
  }
  throw new Error('The desktop backend sent an answer in an unknown shape');
}

/** Sends one call over whichever bridge this page has; answers the raw reply. */
export async function sendOverBridge(command: string, args: Row): Promise<BridgeReply> {
  const handler = windowMessageHandler();
  if (handler) {
    return parseBridgeReply(await handler.postMessage({ command, args }));
  }
  const token = bridgeToken();
  if (!token) {
    throw new Error('The desktop backend is not available in this environment');
  }
  const response = await fetch(BRIDGE_INVOKE_PATH, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', 'X-Oak-Token': token },
    body: JSON.stringify({ command, args }),
  });
  if (!response.ok) {
    throw new Error(`The desktop backend refused the call (HTTP ${response.status})`);
  }
  return parseBridgeReply(await response.text());
}
