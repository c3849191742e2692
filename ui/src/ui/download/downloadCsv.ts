// Saves rows as a CSV file through the web view's download.
import { errorText } from '../../api/invokeCommand';

export type CsvResult = { success: true; filename: string; rowCount: number } | { success: false; error: string };

// A spreadsheet evaluates a cell whose text opens with one of these as a
// formula, even inside quotes; a leading apostrophe makes it plain text.
const FORMULA_OPENERS = ['=', '+', '-', '@', '\t', '\r'];
// A figure written as text ("-15.00") is a number to a spreadsheet, not a formula.
const DECIMAL_FIGURE = /^-?\d+(\.\d+)?$/;

type CsvCell = { text: string; neutralised: boolean };

/** A cell's text, with a formula opener turned into plain text; a number stays the number it is. */
function csvCell(value: unknown): CsvCell {
  if (value === null || value === undefined) return { text: '', neutralised: false };
  const text = String(value);
  if (typeof value === 'number' || typeof value === 'bigint' || DECIMAL_FIGURE.test(text)) return { text, neutralised: false };
  return FORMULA_OPENERS.some((opener) => text.startsWith(opener)) ? { text: `'${text}`, neutralised: true } : { text, neutralised: false };
}

const quoted = (text: string) => `"${text.replace(/"/g, '""')}"`;

export function csvText(headers: readonly unknown[], rows: readonly (readonly unknown[])[]): string {
  return [headers, ...rows].map((line) => line.map((value) => quoted(csvCell(value).text)).join(',')).join('\n');
}

/**
 * One CSV line whose fields are quoted only where they must be: a field
 * holding a comma, a double quote or a line break, or one made plain text by
 * a leading apostrophe, is enclosed in quotes with its quotes doubled; every
 * other field stands as it is.
 */
export function csvLine(fields: readonly unknown[]): string {
  return fields
    .map((value) => {
      const { text, neutralised } = csvCell(value);
      return neutralised || /[",\r\n]/.test(text) ? quoted(text) : text;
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
