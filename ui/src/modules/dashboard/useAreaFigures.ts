// The dashboard's cards of other areas (exams, library, hostel, transport):
// each read from the area's own figures command, so it shows what the area's
// page shows, and only for a member who may open that page. A card whose
// area the member may not read is left out, not shown as 0.
import type { SvgIconComponent } from '@mui/icons-material';
import DirectionsBusOutlined from '@mui/icons-material/DirectionsBusOutlined';
import HotelOutlined from '@mui/icons-material/HotelOutlined';
import LocalLibraryOutlined from '@mui/icons-material/LocalLibraryOutlined';
import QuizOutlined from '@mui/icons-material/QuizOutlined';
import type { ApiResponse } from '../../api/envelope';
import { useCommand } from '../../ui/data/useCommand';
import { getExamStats } from '../exams/api';
import { getHostelStats } from '../hostel/api';
import { getLibraryStats } from '../library/api';
import { getTransportStats } from '../transport/api';
import { finiteOr0 } from '../../ui/format/numbers';

export interface AreaFigureCard {
  label: string;
  /** Undefined while the figure loads. */
  value: string | number | undefined;
  Icon: SvgIconComponent;
  color: string;
}

const nothing = async (): Promise<ApiResponse<null>> => ({ success: true, data: null });

function useAreaFigure<T>(allowed: boolean, load: () => Promise<ApiResponse<T>>) {
  const view = useCommand<T | null>(allowed ? load : nothing, [allowed]);
  return view.loading ? undefined : view.data ?? null;
}

export function useAreaFigures(canAccess: (path: string) => boolean): AreaFigureCard[] {
  const may = { exams: canAccess('/exams'), library: canAccess('/library'), hostel: canAccess('/hostel'), transport: canAccess('/transport') };
  const exams = useAreaFigure(may.exams, getExamStats);
  const library = useAreaFigure(may.library, getLibraryStats);
  const hostel = useAreaFigure(may.hostel, getHostelStats);
  const transport = useAreaFigure(may.transport, getTransportStats);
  const cards: (AreaFigureCard | null)[] = [
    may.exams ? { label: 'Upcoming exams', value: exams === undefined ? undefined : finiteOr0(exams?.upcoming), Icon: QuizOutlined, color: '#c62828' } : null,
    may.library ? { label: 'Library loans', value: library === undefined ? undefined : finiteOr0(library?.activeLoans), Icon: LocalLibraryOutlined, color: '#1565c0' } : null,
    may.hostel ? { label: 'Hostel occupancy', value: hostel === undefined ? undefined : `${finiteOr0(hostel?.occupancyPct)}%`, Icon: HotelOutlined, color: '#6d4c41' } : null,
    // The transport page's own figure of the students it carries.
    may.transport ? { label: 'Transport status', value: transport === undefined ? undefined : finiteOr0(transport?.students), Icon: DirectionsBusOutlined, color: '#455a64' } : null,
  ];
  return cards.filter((card): card is AreaFigureCard => card !== null);
}
