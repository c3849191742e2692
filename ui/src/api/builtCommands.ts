// Whether the native side has a command yet: the generated table lists only
// built commands. Pages that gather optional figures from many areas skip an
// area that is not built instead of calling it and hiding the failure.
import { commandAnswerKinds } from './commands.generated';

export function isBuiltCommand(name: string): boolean {
  return Object.hasOwn(commandAnswerKinds, name);
}
