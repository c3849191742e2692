// The one table of the pages' modules: each route once, with the department
// it belongs to, its module key, its label and its menu icon. Menu icons,
// access keys and labels are derived from it. It holds data only: the pages
// that routes load are named at the top (app/pageLoaders.ts), so a page may
// read the access rules built on this table without a circle back to itself.
// The department table beside it is the list shared with the native access
// check; a test holds the two in step.
import type { SvgIconComponent } from '@mui/icons-material';
import AccountBalanceOutlined from '@mui/icons-material/AccountBalanceOutlined';
import AssignmentOutlined from '@mui/icons-material/AssignmentOutlined';
import AttachMoneyOutlined from '@mui/icons-material/AttachMoneyOutlined';
import BarChartOutlined from '@mui/icons-material/BarChartOutlined';
import BedOutlined from '@mui/icons-material/BedOutlined';
import BookOutlined from '@mui/icons-material/BookOutlined';
import CampaignOutlined from '@mui/icons-material/CampaignOutlined';
import ChecklistOutlined from '@mui/icons-material/ChecklistOutlined';
import CreditCard from '@mui/icons-material/CreditCard';
import DashboardOutlined from '@mui/icons-material/DashboardOutlined';
import DirectionsBusOutlined from '@mui/icons-material/DirectionsBusOutlined';
import EventNoteOutlined from '@mui/icons-material/EventNoteOutlined';
import GavelOutlined from '@mui/icons-material/GavelOutlined';
import GroupsOutlined from '@mui/icons-material/GroupsOutlined';
import HowToRegOutlined from '@mui/icons-material/HowToRegOutlined';
import Inventory2Outlined from '@mui/icons-material/Inventory2Outlined';
import LibraryBooksOutlined from '@mui/icons-material/LibraryBooksOutlined';
import ListAltOutlined from '@mui/icons-material/ListAltOutlined';
import LocalHospitalOutlined from '@mui/icons-material/LocalHospitalOutlined';
import PeopleOutlined from '@mui/icons-material/PeopleOutlined';
import QuizOutlined from '@mui/icons-material/QuizOutlined';
import SchoolOutlined from '@mui/icons-material/SchoolOutlined';
import SettingsOutlined from '@mui/icons-material/SettingsOutlined';
import ShieldOutlined from '@mui/icons-material/ShieldOutlined';
import WorkspacePremiumOutlined from '@mui/icons-material/WorkspacePremiumOutlined';
import { firstSegment } from './routePath';

export type RouteGroup = 'workspace' | 'public' | 'docs';

export interface AppModule {
  path: string;
  group: RouteGroup;
  /** The department the route belongs to: the first in the department table that lists it. */
  department?: string;
  moduleKey?: string;
  label?: string;
  icon?: SvgIconComponent;
}

type WorkspaceRow = [path: string, department: string, moduleKey: string, label: string, icon: SvgIconComponent | undefined];

const workspace = ([path, department, moduleKey, label, icon]: WorkspaceRow): AppModule => ({
  path, group: 'workspace', department, moduleKey, label, icon,
});

export const moduleTable: readonly AppModule[] = [
  ...([
    ['/dashboard', 'dashboard', 'dashboard', 'Dashboard', DashboardOutlined],
    ['/school', 'students', 'school', 'Students', PeopleOutlined],
    ['/fees', 'finance', 'fees', 'Fee Management', AttachMoneyOutlined],
    ['/cashier', 'finance', 'cashier', 'Fee Collection', CreditCard],
    ['/finance', 'finance', 'finance', 'Finance', AccountBalanceOutlined],
    ['/payroll', 'finance', 'payroll', 'Payroll', AttachMoneyOutlined],
    ['/hr', 'hr', 'staff', 'Human Resources', GroupsOutlined],
    ['/staff', 'hr', 'staff', 'Human Resources', GroupsOutlined],
    ['/academics', 'academics', 'academics', 'Academics', BookOutlined],
    ['/exams', 'examinations', 'exams', 'Examinations', QuizOutlined],
    ['/timetable', 'academics', 'timetable', 'Timetables', EventNoteOutlined],
    ['/lms', 'academics', 'lms', 'Learning (LMS)', AssignmentOutlined],
    ['/admissions', 'admissions', 'admissions', 'Admissions', HowToRegOutlined],
    ['/attendance', 'students', 'attendance', 'Attendance', ChecklistOutlined],
    ['/discipline', 'students', 'discipline', 'Discipline', GavelOutlined],
    ['/health', 'students', 'health', 'Health & Clinic', LocalHospitalOutlined],
    ['/security', 'students', 'security', 'Access & Security', ShieldOutlined],
    ['/library', 'library', 'library', 'Library', LibraryBooksOutlined],
    ['/hostel', 'hostel', 'hostel', 'Hostels', BedOutlined],
    ['/transport', 'transport', 'transport', 'Transport', DirectionsBusOutlined],
    ['/communications', 'communication', 'communications', 'Communication', CampaignOutlined],
    ['/notifications', 'dashboard', 'notifications', 'Notifications', CampaignOutlined],
    ['/graduation', 'examinations', 'graduation', 'Graduation', WorkspacePremiumOutlined],
    ['/alumni', 'examinations', 'alumni', 'Alumni', SchoolOutlined],
    ['/reports', 'dashboard', 'reports', 'Reports', BarChartOutlined],
    ['/assets', 'assets', 'assets', 'Inventory & Assets', Inventory2Outlined],
    ['/audit', 'reports', 'audit', 'Audit Trail', ListAltOutlined],
    ['/logs', 'reports', 'logs', 'Logs', ListAltOutlined],
    ['/settings', 'administration', 'settings', 'Settings', SettingsOutlined],
    ['/profile', 'settings', 'profile', 'Profile', PeopleOutlined],
    ['/admin', 'administration', 'admin', 'Administration', SettingsOutlined],
    ['/admin/dev', 'administration', 'admin', 'Developer tools', undefined],
  ] satisfies WorkspaceRow[]).map(workspace),
  { path: '/sign-in', group: 'public' },
  { path: '/sign-up', group: 'public' },
  { path: '/info', group: 'public' },
  { path: '/about', group: 'public' },
  { path: '/docs', group: 'docs' },
  { path: '/docs/users', group: 'docs' },
  { path: '/docs/developer', group: 'docs' },
];

/** The module key of each route's first segment ("hr" gives "staff"). */
export const routeModuleKeys: Readonly<Record<string, string>> = Object.fromEntries(
  moduleTable.filter((m) => m.moduleKey && !m.path.slice(1).includes('/')).map((m) => [firstSegment(m.path), m.moduleKey as string]),
);

/** The label of each module key; where two routes share a key, the first names it. */
export const moduleLabels: Readonly<Record<string, string>> = Object.fromEntries(
  [...moduleTable].reverse().filter((m) => m.moduleKey && m.label).map((m) => [m.moduleKey as string, m.label as string]),
);
