// Opens a reminder address: in the desktop window the native side hands it to
// the system's handler (window.open gives no page back there), in a browser a
// new tab opens and a refused pop-up gives null.
import { windowMessageHandler } from '../../../api/bridge';

export function openReminderAddress(address: string): boolean {
  const opened = window.open(address, '_blank', 'noopener,noreferrer');
  if (windowMessageHandler() !== undefined) return true;
  return opened !== null;
}

export const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
