export function isExternalLink(text: string): boolean {
  return /^https?:\/\//i.test(text);
}

/** Opens an outside address in a new window, or here when the window is refused. */
export function openExternalLink(address: string): void {
  if (!isExternalLink(address)) {
    window.location.assign(address);
    return;
  }
  const opened = window.open(address, '_blank', 'noopener,noreferrer');
  if (!opened) window.location.assign(address);
}
