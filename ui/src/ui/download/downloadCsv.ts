// Saves rows as a CSV file through the web view's download.
import { errorText } from '../../api/invokeCommand';

export type CsvResult = { success: true; filename: string; rowCount: number } | { success: false; error: string };

export function csvText(headers: readonly unknown[], rows: readonly (readonly unknown[])[]): string {
  const cell = (value: unknown) => `"${(value === null || value === undefined ? '' : String(value)).replace(/"/g, '""')}"`;
  return [headers, ...rows].map((line) => line.map(cell).join(',')).join('\n');
}

/**
 * One CSV line whose fields are quoted only where they must be: a field
 * holding a comma, a double quote or a line break is enclosed in quotes with
 * its quotes doubled; every other field stands as it is.
 */
export function csvLine(fields: readonly unknown[]): string {
  return fields
    .map((value) => {
      const text = value === null || value === undefined ? '' : String(value);
      return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
    })
    .join(',');
}

// WebKit may fetch the object address after click() has returned; released at
// once, the desktop window's download would find it gone.
const RELEASE_DELAY_MS = 10_000;

/** Offers a text to the user as a file; the temporary address is released shortly after. */
export function saveTextFile(filename: string, text: string, type: string): void {
  saveBlobFile(filename, new Blob([text], { type }));
}

/** Offers any file content (a PDF, an image) the same way as a text. */
export function saveBlobFile(filename: string, blob: Blob): void {
  const url = URL.createObjectURL(blob);
  try {
    const anchor = document.createElement('a');
    anchor.href = url;
    anchor.download = filename;
    anchor.rel = 'noopener';
    anchor.style.display = 'none';
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
  } finally {
    setTimeout(() => URL.revokeObjectURL(url), RELEASE_DELAY_MS);
  }
}

export function downloadCsv(filename: string, headers: readonly unknown[], rows: readonly (readonly unknown[])[]): CsvResult {
  if (!headers || headers.length === 0) return { success: false, error: 'CSV headers are required' };
  if (!rows || rows.length === 0) return { success: false, error: 'No rows to export' };
  try {
    saveTextFile(filename, csvText(headers, rows), 'text/csv;charset=utf-8');
    return { success: true, filename, rowCount: rows.length };
  } catch (error) {
    return { success: false, error: errorText(error, 'CSV export failed') };
  }
}
