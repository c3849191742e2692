import type { SvgIconComponent } from '@mui/icons-material';
import AccountBalanceOutlined from '@mui/icons-material/AccountBalanceOutlined';
import AttachMoneyOutlined from '@mui/icons-material/AttachMoneyOutlined';
import BarChartOutlined from '@mui/icons-material/BarChartOutlined';
import BedOutlined from '@mui/icons-material/BedOutlined';
import BookmarkBorderOutlined from '@mui/icons-material/BookOutlined';
import CampaignOutlined from '@mui/icons-material/CampaignOutlined';
import ChecklistOutlined from '@mui/icons-material/ChecklistOutlined';
import CreditCard from '@mui/icons-material/CreditCard';
import DashboardOutlined from '@mui/icons-material/DashboardOutlined';
import DirectionsBusOutlined from '@mui/icons-material/DirectionsBusOutlined';
import EventNoteOutlined from '@mui/icons-material/EventNoteOutlined';
import GavelOutlined from '@mui/icons-material/GavelOutlined';
import GroupsOutlined from '@mui/icons-material/GroupsOutlined';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import HowToRegOutlined from '@mui/icons-material/HowToRegOutlined';
import Inventory2Outlined from '@mui/icons-material/Inventory2Outlined';
import ListAltOutlined from '@mui/icons-material/ListAltOutlined';
import LocalHospitalOutlined from '@mui/icons-material/LocalHospitalOutlined';
import LocalLibraryOutlined from '@mui/icons-material/LibraryBooksOutlined';
import PeopleOutlined from '@mui/icons-material/PeopleOutlined';
import QuizOutlined from '@mui/icons-material/QuizOutlined';
import SchoolOutlined from '@mui/icons-material/SchoolOutlined';
import SettingsOutlined from '@mui/icons-material/SettingsOutlined';
import ShieldOutlined from '@mui/icons-material/ShieldOutlined';
import AssignmentOutlined from '@mui/icons-material/AssignmentOutlined';
import WorkspacePremiumOutlined from '@mui/icons-material/WorkspacePremiumOutlined';

/** The menu icon of each route. */
export const routeIcons: Readonly<Record<string, SvgIconComponent>> = {
  '/': HomeOutlined,
  '/dashboard': DashboardOutlined,
  '/school': PeopleOutlined,
  '/admissions': HowToRegOutlined,
  '/academics': BookmarkBorderOutlined,
  '/attendance': ChecklistOutlined,
  '/exams': QuizOutlined,
  '/timetable': EventNoteOutlined,
  '/lms': AssignmentOutlined,
  '/fees': AttachMoneyOutlined,
  '/cashier': CreditCard,
  '/finance': AccountBalanceOutlined,
  '/library': LocalLibraryOutlined,
  '/payroll': AttachMoneyOutlined,
  '/reports': BarChartOutlined,
  '/settings': SettingsOutlined,
  '/hostel': BedOutlined,
  '/transport': DirectionsBusOutlined,
  '/assets': Inventory2Outlined,
  '/health': LocalHospitalOutlined,
  '/security': ShieldOutlined,
  '/staff': GroupsOutlined,
  '/hr': GroupsOutlined,
  '/communications': CampaignOutlined,
  '/notifications': CampaignOutlined,
  '/discipline': GavelOutlined,
  '/graduation': WorkspacePremiumOutlined,
  '/alumni': SchoolOutlined,
  '/audit': ListAltOutlined,
  '/logs': ListAltOutlined,
  '/admin': SettingsOutlined,
  '/profile': PeopleOutlined,
};

export function iconForPath(path: string): SvgIconComponent {
  return routeIcons[path.split('?')[0]] ?? DashboardOutlined;
}
