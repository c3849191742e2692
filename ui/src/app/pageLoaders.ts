// The page each route loads, on first use. Routes are assembled here, at the
// top, so the module table (modules/departments) stays data that any page may
// read. A route of that table without a page here shows the pending page.
import type { ComponentType } from 'react';

export type PageLoader = () => Promise<ComponentType>;

export const pendingPage: PageLoader = () => import('../pages/pending/PendingModulePage').then((m) => m.PendingModulePage);

const hrPage: PageLoader = () => import('../pages/hr/HrPage').then((m) => m.HrPage);

export const pageLoaders: Readonly<Record<string, PageLoader>> = {
  '/dashboard': () => import('../pages/dashboard/DashboardPage').then((m) => m.DashboardPage),
  '/school': () => import('../pages/school/SchoolPage').then((m) => m.SchoolPage),
  '/fees': () => import('../pages/fees/FeesPage').then((m) => m.FeesPage),
  '/cashier': () => import('../pages/cashier/CashierPage').then((m) => m.CashierPage),
  '/finance': () => import('../pages/finance/FinancePage').then((m) => m.FinancePage),
  '/payroll': () => import('../pages/payroll/PayrollPage').then((m) => m.PayrollPage),
  '/hr': hrPage,
  '/staff': hrPage,
  '/academics': () => import('../pages/academics/AcademicsPage').then((m) => m.AcademicsPage),
  '/exams': () => import('../pages/exams/ExamsPage').then((m) => m.ExamsPage),
  '/timetable': () => import('../pages/timetable/TimetablePage').then((m) => m.TimetablePage),
  '/lms': () => import('../pages/lms/LearningPage').then((m) => m.LearningPage),
  '/admissions': () => import('../pages/admissions/AdmissionsPage').then((m) => m.AdmissionsPage),
  '/attendance': () => import('../pages/attendance/AttendancePage').then((m) => m.AttendancePage),
  '/discipline': () => import('../pages/discipline/DisciplinePage').then((m) => m.DisciplinePage),
  '/health': () => import('../pages/health/HealthPage').then((m) => m.HealthPage),
  '/security': () => import('../pages/security/SecurityPage').then((m) => m.SecurityPage),
  '/library': () => import('../pages/library/LibraryPage').then((m) => m.LibraryPage),
  '/hostel': () => import('../pages/hostel/HostelPage').then((m) => m.HostelPage),
  '/transport': () => import('../pages/transport/TransportPage').then((m) => m.TransportPage),
  '/communications': () => import('../pages/communications/CommunicationsPage').then((m) => m.CommunicationsPage),
  '/notifications': () => import('../pages/notifications/NotificationsPage').then((m) => m.NotificationsPage),
  '/graduation': () => import('../pages/graduation/GraduationPage').then((m) => m.GraduationPage),
  '/alumni': () => import('../pages/alumni/AlumniPage').then((m) => m.AlumniPage),
  '/reports': () => import('../pages/reports/ReportsPage').then((m) => m.ReportsPage),
  '/assets': () => import('../pages/assets/AssetsPage').then((m) => m.AssetsPage),
  '/audit': () => import('../pages/audit/AuditPage').then((m) => m.AuditPage),
  '/logs': () => import('../pages/logs/LogsPage').then((m) => m.LogsPage),
  '/settings': () => import('../pages/settings/SettingsPage').then((m) => m.SettingsPage),
  '/profile': () => import('../pages/profile/ProfilePage').then((m) => m.ProfilePage),
  '/admin': () => import('../pages/admin/AdminPage').then((m) => m.AdminPage),
  '/admin/dev': () => import('../pages/admin/DevOverridesPage').then((m) => m.DevOverridesPage),
  '/sign-in': () => import('../pages/sign-in/SignInPage').then((m) => m.SignInPage),
  '/sign-up': () => import('../pages/sign-up/SignUpPage').then((m) => m.SignUpPage),
  '/info': () => import('../pages/info/InfoPage').then((m) => m.InfoPage),
  '/about': () => import('../pages/about/AboutPage').then((m) => m.AboutPage),
  '/docs': () => import('../pages/docs/DocsHubPage').then((m) => m.DocsHubPage),
  '/docs/users': () => import('../pages/docs/UserGuidePage').then((m) => m.UserGuidePage),
  '/docs/developer': () => import('../pages/docs/DeveloperGuidePage').then((m) => m.DeveloperGuidePage),
};
