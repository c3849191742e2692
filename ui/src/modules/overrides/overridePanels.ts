// The dark panels of the override editor, which stay dark in either theme.
export const PANEL = { bgcolor: '#1e1e1e', color: '#d4d4d4' };
export const HEADER = { bgcolor: '#252526', color: '#d4d4d4' };
export const ACCENT = '#0AA775';
