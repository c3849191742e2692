// The dashboard's cards of other areas (exams, library, hostel, transport):
// each read from the area's own figures command, so it shows what the area's
// page shows, and only for a member who may open that page. A card whose
// area the member may not read is left out, not shown as 0; one whose read
// failed shows "—" with the read's text.
import type { SvgIconComponent } from '@mui/icons-material';
import DirectionsBusOutlined from '@mui/icons-material/DirectionsBusOutlined';
import HotelOutlined from '@mui/icons-material/HotelOutlined';
import LocalLibraryOutlined from '@mui/icons-material/LocalLibraryOutlined';
import QuizOutlined from '@mui/icons-material/QuizOutlined';
import type { ApiResponse } from '../../api/envelope';
import { readFailure, useCommand } from '../../ui/data/useCommand';
import { getExamStats } from '../exams/api';
import { getHostelStats } from '../hostel/api';
import { getLibraryStats } from '../library/api';
import { getTransportStats } from '../transport/api';
import { finiteOr0 } from '../../ui/format/numbers';

export interface AreaFigureCard {
  label: string;
  /** Undefined while the figure loads; "—" when its read failed. */
  value: string | number | undefined;
  /** The failed read's text, e.g. "Upcoming exams could not be read: …". */
  failure?: string;
  Icon: SvgIconComponent;
  color: string;
}

const nothing = async (): Promise<ApiResponse<null>> => ({ success: true, data: null });

interface AreaFigure<T> { data: T | null | undefined; failure: string | null }

/** `data` undefined while it loads; `failure` the read's text once it failed. */
function useAreaFigure<T>(allowed: boolean, load: () => Promise<ApiResponse<T>>): AreaFigure<T> {
  const view = useCommand<T | null>(allowed ? load : nothing, [allowed], { shown: 'inline' });
  return { data: view.loading ? undefined : view.data ?? null, failure: view.loading ? null : readFailure(view) };
}

/** The card of one area's figure: loading, failed ("—" and the text) or the figure. */
function areaCard<T>(label: string, figure: AreaFigure<T>, value: (data: T | null) => string | number, Icon: SvgIconComponent, color: string): AreaFigureCard {
  if (figure.failure) return { label, value: '—', failure: `${label} could not be read: ${figure.failure}`, Icon, color };
  return { label, value: figure.data === undefined ? undefined : value(figure.data), Icon, color };
}

export function useAreaFigures(canAccess: (path: string) => boolean): AreaFigureCard[] {
  const may = { exams: canAccess('/exams'), library: canAccess('/library'), hostel: canAccess('/hostel'), transport: canAccess('/transport') };
  const exams = useAreaFigure(may.exams, getExamStats);
  const library = useAreaFigure(may.library, getLibraryStats);
  const hostel = useAreaFigure(may.hostel, getHostelStats);
  const transport = useAreaFigure(may.transport, getTransportStats);
  const cards: (AreaFigureCard | null)[] = [
    may.exams ? areaCard('Upcoming exams', exams, (data) => finiteOr0(data?.upcoming), QuizOutlined, '#c62828') : null,
    may.library ? areaCard('Library loans', library, (data) => finiteOr0(data?.activeLoans), LocalLibraryOutlined, '#1565c0') : null,
    may.hostel ? areaCard('Hostel occupancy', hostel, (data) => `${finiteOr0(data?.occupancyPct)}%`, HotelOutlined, '#6d4c41') : null,
    // The transport page's own figure of the students it carries.
    may.transport ? areaCard('Transport status', transport, (data) => finiteOr0(data?.students), DirectionsBusOutlined, '#455a64') : null,
  ];
  return cards.filter((card): card is AreaFigureCard => card !== null);
}
