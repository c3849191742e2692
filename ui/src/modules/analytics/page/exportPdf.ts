// The PDF export: the element drawn as an image at twice its screen scale and
// placed at the top left of one A4 portrait page, as wide as the page. Both
// libraries are bundled and loaded only when a PDF is asked for.
import { saveBlobFile } from '../../../ui/download/downloadCsv';

export async function saveElementAsPdf(element: HTMLElement, filename: string): Promise<void> {
  const [{ default: html2canvas }, { jsPDF }] = await Promise.all([import('html2canvas'), import('jspdf')]);
  const canvas = await html2canvas(element, { scale: 2, backgroundColor: '#ffffff' });
  const pdf = new jsPDF({ orientation: 'portrait', unit: 'mm', format: 'a4' });
  const width = pdf.internal.pageSize.getWidth();
  const height = (canvas.height * width) / canvas.width;
  pdf.addImage(canvas.toDataURL('image/png'), 'PNG', 0, 0, width, height);
  saveBlobFile(filename, pdf.output('blob'));
}
