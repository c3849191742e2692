// The one table of the pages' modules: each route once, with the department
// it belongs to, its module key, its label, its menu icon and the loader of
// its page. Routes, menu icons, access keys and labels are all derived from it.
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
import type { ComponentType } from 'react';

export type RouteGroup = 'workspace' | 'public' | 'docs';

export type PageLoader = () => Promise<ComponentType>;

export interface AppModule {
  path: string;
  group: RouteGroup;
  /** The department the route belongs to: the first in the department table that lists it. */
  department?: string;
  moduleKey?: string;
  label?: string;
  icon?: SvgIconComponent;
  load: PageLoader;
}

type WorkspaceRow = [path: string, department: string, moduleKey: string, label: string, icon: SvgIconComponent | undefined, load: PageLoader];

const workspace = ([path, department, moduleKey, label, icon, load]: WorkspaceRow): AppModule => ({
  path, group: 'workspace', department, moduleKey, label, icon, load,
});

export const moduleTable: readonly AppModule[] = [
  ...([
    ['/dashboard', 'dashboard', 'dashboard', 'Dashboard', DashboardOutlined, () => import('../../pages/dashboard/DashboardPage').then((m) => m.DashboardPage)],
    ['/school', 'students', 'school', 'Students', PeopleOutlined, () => import('../../pages/school/SchoolPage').then((m) => m.SchoolPage)],
    ['/fees', 'finance', 'fees', 'Fee Management', AttachMoneyOutlined, () => import('../../pages/fees/FeesPage').then((m) => m.FeesPage)],
    ['/cashier', 'finance', 'cashier', 'Fee Collection', CreditCard, () => import('../../pages/cashier/CashierPage').then((m) => m.CashierPage)],
    ['/finance', 'finance', 'finance', 'Finance', AccountBalanceOutlined, () => import('../../pages/finance/FinancePage').then((m) => m.FinancePage)],
    ['/payroll', 'finance', 'payroll', 'Payroll', AttachMoneyOutlined, () => import('../../pages/payroll/PayrollPage').then((m) => m.PayrollPage)],
    ['/hr', 'hr', 'staff', 'Human Resources', GroupsOutlined, () => import('../../pages/hr/HrPage').then((m) => m.HrPage)],
    ['/staff', 'hr', 'staff', 'Human Resources', GroupsOutlined, () => import('../../pages/hr/HrPage').then((m) => m.HrPage)],
    ['/academics', 'academics', 'academics', 'Academics', BookOutlined, () => import('../../pages/academics/AcademicsPage').then((m) => m.AcademicsPage)],
    ['/exams', 'examinations', 'exams', 'Examinations', QuizOutlined, () => import('../../pages/exams/ExamsPage').then((m) => m.ExamsPage)],
    ['/timetable', 'academics', 'timetable', 'Timetables', EventNoteOutlined, () => import('../../pages/timetable/TimetablePage').then((m) => m.TimetablePage)],
    ['/lms', 'academics', 'lms', 'Learning (LMS)', AssignmentOutlined, () => import('../../pages/lms/LearningPage').then((m) => m.LearningPage)],
    ['/admissions', 'admissions', 'admissions', 'Admissions', HowToRegOutlined, () => import('../../pages/admissions/AdmissionsPage').then((m) => m.AdmissionsPage)],
    ['/attendance', 'students', 'attendance', 'Attendance', ChecklistOutlined, () => import('../../pages/attendance/AttendancePage').then((m) => m.AttendancePage)],
    ['/discipline', 'students', 'discipline', 'Discipline', GavelOutlined, () => import('../../pages/discipline/DisciplinePage').then((m) => m.DisciplinePage)],
    ['/health', 'students', 'health', 'Health & Clinic', LocalHospitalOutlined, () => import('../../pages/health/HealthPage').then((m) => m.HealthPage)],
    ['/security', 'students', 'security', 'Access & Security', ShieldOutlined, () => import('../../pages/security/SecurityPage').then((m) => m.SecurityPage)],
    ['/library', 'library', 'library', 'Library', LibraryBooksOutlined, () => import('../../pages/library/LibraryPage').then((m) => m.LibraryPage)],
    ['/hostel', 'hostel', 'hostel', 'Hostels', BedOutlined, () => import('../../pages/hostel/HostelPage').then((m) => m.HostelPage)],
    ['/transport', 'transport', 'transport', 'Transport', DirectionsBusOutlined, () => import('../../pages/transport/TransportPage').then((m) => m.TransportPage)],
    ['/communications', 'communication', 'communications', 'Communication', CampaignOutlined, () => import('../../pages/communications/CommunicationsPage').then((m) => m.CommunicationsPage)],
    ['/notifications', 'dashboard', 'notifications', 'Notifications', CampaignOutlined, () => import('../../pages/notifications/NotificationsPage').then((m) => m.NotificationsPage)],
    ['/graduation', 'examinations', 'graduation', 'Graduation', WorkspacePremiumOutlined, () => import('../../pages/graduation/GraduationPage').then((m) => m.GraduationPage)],
    ['/alumni', 'examinations', 'alumni', 'Alumni', SchoolOutlined, () => import('../../pages/alumni/AlumniPage').then((m) => m.AlumniPage)],
    ['/reports', 'dashboard', 'reports', 'Reports', BarChartOutlined, () => import('../../pages/reports/ReportsPage').then((m) => m.ReportsPage)],
    ['/assets', 'assets', 'assets', 'Inventory & Assets', Inventory2Outlined, () => import('../../pages/assets/AssetsPage').then((m) => m.AssetsPage)],
    ['/audit', 'reports', 'audit', 'Audit Trail', ListAltOutlined, () => import('../../pages/audit/AuditPage').then((m) => m.AuditPage)],
    ['/logs', 'reports', 'logs', 'Logs', ListAltOutlined, () => import('../../pages/logs/LogsPage').then((m) => m.LogsPage)],
    ['/settings', 'administration', 'settings', 'Settings', SettingsOutlined, () => import('../../pages/settings/SettingsPage').then((m) => m.SettingsPage)],
    ['/profile', 'settings', 'profile', 'Profile', PeopleOutlined, () => import('../../pages/profile/ProfilePage').then((m) => m.ProfilePage)],
    ['/admin', 'administration', 'admin', 'Administration', SettingsOutlined, () => import('../../pages/admin/AdminPage').then((m) => m.AdminPage)],
    ['/admin/dev', 'administration', 'admin', 'Developer tools', undefined, () => import('../../pages/admin/DevOverridesPage').then((m) => m.DevOverridesPage)],
  ] satisfies WorkspaceRow[]).map(workspace),
  { path: '/sign-in', group: 'public', load: () => import('../../pages/sign-in/SignInPage').then((m) => m.SignInPage) },
  { path: '/sign-up', group: 'public', load: () => import('../../pages/sign-up/SignUpPage').then((m) => m.SignUpPage) },
  { path: '/info', group: 'public', load: () => import('../../pages/info/InfoPage').then((m) => m.InfoPage) },
  { path: '/about', group: 'public', load: () => import('../../pages/about/AboutPage').then((m) => m.AboutPage) },
  { path: '/docs', group: 'docs', load: () => import('../../pages/docs/DocsHubPage').then((m) => m.DocsHubPage) },
  { path: '/docs/users', group: 'docs', load: () => import('../../pages/docs/UserGuidePage').then((m) => m.UserGuidePage) },
  { path: '/docs/developer', group: 'docs', load: () => import('../../pages/docs/DeveloperGuidePage').then((m) => m.DeveloperGuidePage) },
];

const firstSegmentOf = (path: string) => path.slice(1).split('/')[0] ?? '';

/** The module key of each route's first segment ("hr" gives "staff"). */
export const routeModuleKeys: Readonly<Record<string, string>> = Object.fromEntries(
  moduleTable.filter((m) => m.moduleKey && !m.path.slice(1).includes('/')).map((m) => [firstSegmentOf(m.path), m.moduleKey as string]),
);

/** The label of each module key; where two routes share a key, the first names it. */
export const moduleLabels: Readonly<Record<string, string>> = Object.fromEntries(
  [...moduleTable].reverse().filter((m) => m.moduleKey && m.label).map((m) => [m.moduleKey as string, m.label as string]),
);
