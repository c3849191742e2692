// The one route table. Each path of the product appears once; a page that a
// later module supplies replaces its `pending` entry here.
import { lazy, type ComponentType, type LazyExoticComponent } from 'react';

export type RouteGroup = 'workspace' | 'public' | 'docs';

export interface AppRoute {
  path: string;
  group: RouteGroup;
  page: LazyExoticComponent<ComponentType>;
}

const lazyPage = (load: () => Promise<ComponentType>) => lazy(async () => ({ default: await load() }));

const pendingWorkspace = lazyPage(() => import('../pages/pending/PendingModulePage').then((m) => m.PendingModulePage));

export const appRoutes: readonly AppRoute[] = [
  { path: '/dashboard', group: 'workspace', page: lazyPage(() => import('../pages/dashboard/DashboardPage').then((m) => m.DashboardPage)) },
  { path: '/school', group: 'workspace', page: lazyPage(() => import('../pages/school/SchoolPage').then((m) => m.SchoolPage)) },
  { path: '/fees', group: 'workspace', page: pendingWorkspace },
  { path: '/cashier', group: 'workspace', page: pendingWorkspace },
  { path: '/finance', group: 'workspace', page: pendingWorkspace },
  { path: '/payroll', group: 'workspace', page: pendingWorkspace },
  { path: '/hr', group: 'workspace', page: pendingWorkspace },
  { path: '/staff', group: 'workspace', page: pendingWorkspace },
  { path: '/academics', group: 'workspace', page: pendingWorkspace },
  { path: '/exams', group: 'workspace', page: pendingWorkspace },
  { path: '/timetable', group: 'workspace', page: pendingWorkspace },
  { path: '/lms', group: 'workspace', page: pendingWorkspace },
  { path: '/admissions', group: 'workspace', page: pendingWorkspace },
  { path: '/attendance', group: 'workspace', page: pendingWorkspace },
  { path: '/discipline', group: 'workspace', page: pendingWorkspace },
  { path: '/health', group: 'workspace', page: pendingWorkspace },
  { path: '/security', group: 'workspace', page: pendingWorkspace },
  { path: '/library', group: 'workspace', page: pendingWorkspace },
  { path: '/hostel', group: 'workspace', page: pendingWorkspace },
  { path: '/transport', group: 'workspace', page: pendingWorkspace },
  { path: '/communications', group: 'workspace', page: pendingWorkspace },
  { path: '/notifications', group: 'workspace', page: pendingWorkspace },
  { path: '/graduation', group: 'workspace', page: pendingWorkspace },
  { path: '/alumni', group: 'workspace', page: pendingWorkspace },
  { path: '/reports', group: 'workspace', page: pendingWorkspace },
  { path: '/assets', group: 'workspace', page: pendingWorkspace },
  { path: '/audit', group: 'workspace', page: lazyPage(() => import('../pages/audit/AuditPage').then((m) => m.AuditPage)) },
  { path: '/logs', group: 'workspace', page: pendingWorkspace },
  { path: '/settings', group: 'workspace', page: lazyPage(() => import('../pages/settings/SettingsPage').then((m) => m.SettingsPage)) },
  { path: '/profile', group: 'workspace', page: lazyPage(() => import('../pages/profile/ProfilePage').then((m) => m.ProfilePage)) },
  { path: '/admin', group: 'workspace', page: pendingWorkspace },
  { path: '/admin/dev', group: 'workspace', page: pendingWorkspace },
  { path: '/sign-in', group: 'public', page: lazyPage(() => import('../pages/sign-in/SignInPage').then((m) => m.SignInPage)) },
  { path: '/sign-up', group: 'public', page: lazyPage(() => import('../pages/sign-up/SignUpPage').then((m) => m.SignUpPage)) },
  { path: '/info', group: 'public', page: lazyPage(() => import('../pages/info/InfoPage').then((m) => m.InfoPage)) },
  { path: '/about', group: 'public', page: lazyPage(() => import('../pages/about/AboutPage').then((m) => m.AboutPage)) },
  { path: '/docs', group: 'docs', page: lazyPage(() => import('../pages/docs/DocsHubPage').then((m) => m.DocsHubPage)) },
  { path: '/docs/users', group: 'docs', page: lazyPage(() => import('../pages/docs/UserGuidePage').then((m) => m.UserGuidePage)) },
  { path: '/docs/developer', group: 'docs', page: lazyPage(() => import('../pages/docs/DeveloperGuidePage').then((m) => m.DeveloperGuidePage)) },
];
