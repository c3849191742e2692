import type { SvgIconComponent } from '@mui/icons-material';
import DashboardOutlined from '@mui/icons-material/DashboardOutlined';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import { moduleTable } from './moduleTable';

/** The menu icon of each route: the start page's house and each module's own. */
export const routeIcons: Readonly<Record<string, SvgIconComponent>> = {
  '/': HomeOutlined,
  ...Object.fromEntries(moduleTable.filter((m) => m.icon).map((m) => [m.path, m.icon as SvgIconComponent])),
};

export function iconForPath(path: string): SvgIconComponent {
  return routeIcons[path.split('?')[0]] ?? DashboardOutlined;
}
