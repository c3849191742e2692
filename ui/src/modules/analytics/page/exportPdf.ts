// The PDF export: the element drawn as a picture at twice its screen scale,
// leaving out what is marked `data-pdf-omit` (the export buttons), and placed
// inside the margins of one A4 portrait page. The picture goes in as JPEG: a
// full-size PNG of a filled chart weighed megabytes. Both libraries are
// bundled and loaded only when a PDF is asked for.
import { saveBlobFile } from '../../../ui/download/downloadCsv';

const pdfOmitAttribute = 'data-pdf-omit';

const pageMarginMm = 15;
const jpegQuality = 0.85;

export interface Placement { x: number; y: number; width: number; height: number }

/**
 * Where a picture of `imageWidth` by `imageHeight` goes on a page: as wide as
 * the space between the margins, or smaller when that would make it taller
 * than the space, so the whole picture always lies within the margins.
 */
export function placeWithinMargins(imageWidth: number, imageHeight: number, pageWidth: number, pageHeight: number, margin = pageMarginMm): Placement {
  const room = { width: pageWidth - 2 * margin, height: pageHeight - 2 * margin };
  if (!(imageWidth > 0) || !(imageHeight > 0)) return { x: margin, y: margin, width: 0, height: 0 };
  const scale = Math.min(room.width / imageWidth, room.height / imageHeight);
  return { x: margin, y: margin, width: imageWidth * scale, height: imageHeight * scale };
}

export async function saveElementAsPdf(element: HTMLElement, filename: string): Promise<void> {
  const [{ default: html2canvas }, { jsPDF }] = await Promise.all([import('html2canvas'), import('jspdf')]);
  const canvas = await html2canvas(element, {
    scale: 2,
    backgroundColor: '#ffffff',
    ignoreElements: (node) => node.hasAttribute(pdfOmitAttribute),
  });
  const pdf = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4', compress: true });
  const place = placeWithinMargins(canvas.width, canvas.height, pdf.internal.pageSize.getWidth(), pdf.internal.pageSize.getHeight());
  pdf.addImage(canvas.toDataURL('image/jpeg', jpegQuality), 'JPEG', place.x, place.y, place.width, place.height);
  saveBlobFile(filename, pdf.output('blob'));
}
