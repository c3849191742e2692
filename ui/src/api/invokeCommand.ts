// The only way from the pages to the native side, under the generated call
// functions of commands.generated.ts (pages call those, never this by name). A
// resolved call carries the command's answer (the ApiResponse envelope, or a
// bare value); a rejected call carries the native side's reason unchanged, as
// a bare text.
import { sendOverBridge, bridgeToken, windowMessageHandler } from './bridge';
import type { CommandArgs, CommandName } from './commands.generated';

export type { CommandArgs, CommandName };

export async function invokeCommand<T = unknown, Name extends CommandName = CommandName>(
  command: Name,
  args?: CommandArgs[Name],
): Promise<T> {
  const reply = await sendOverBridge(command, args ?? {});
  if (reply.resolved) return reply.value as T;
  // Rejections stay bare texts: callers compare and show them as they are.
  throw reply.error;
}

/** True when either end of the command bridge is present in this page. */
export function hasCommandBridge(): boolean {
  return windowMessageHandler() !== undefined || bridgeToken() !== null;
}

/** The text of a failure, whether a bare rejection text or an error object. */
export function errorText(reason: unknown, fallback = 'Something went wrong'): string {
  if (typeof reason === 'string' && reason.trim()) return reason;
  if (reason instanceof Error && reason.message) return reason.message;
  if (reason && typeof reason === 'object' && 'message' in reason) {
    const message = (reason as { message?: unknown }).message;
    if (typeof message === 'string' && message) return message;
  }
  return fallback;
}
