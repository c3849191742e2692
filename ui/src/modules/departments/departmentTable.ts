// The one list of the system's departments, their pages, routes and module
// keys. It drives the department menu, the expansion of a member's allowed
// modules, the dashboard shortcuts and the owner's module-access editor.

export interface DepartmentPage {
  title: string;
  path: string;
  moduleKey: string;
}

export interface Department {
  id: string;
  title: string;
  subtitle: string;
  homePath: string;
  accessKey: string;
  pages: DepartmentPage[];
}

const page = (title: string, path: string, moduleKey: string): DepartmentPage => ({ title, path, moduleKey });

export const departmentTable: readonly Department[] = [
  {
    id: 'dashboard', title: 'Dashboard', subtitle: 'Campus overview & KPIs', homePath: '/dashboard', accessKey: 'dashboard',
    pages: [page('Overview', '/dashboard', 'dashboard'), page('Reports', '/reports', 'reports'), page('Notifications', '/notifications', 'notifications')],
  },
  {
    id: 'admissions', title: 'Admissions', subtitle: 'Applications & intake', homePath: '/admissions', accessKey: 'admissions',
    pages: [page('Admissions workspace', '/admissions', 'admissions')],
  },
  {
    id: 'students', title: 'Students', subtitle: 'Enrolment & student services', homePath: '/school', accessKey: 'school',
    pages: [
      page('Overview', '/school', 'school'),
      page('Attendance', '/attendance', 'attendance'),
      page('Discipline', '/discipline', 'discipline'),
      page('Health & clinic', '/health', 'health'),
      page('Access & security', '/security', 'security'),
    ],
  },
  {
    id: 'academics', title: 'Academics', subtitle: 'Structure, timetable & learning', homePath: '/academics', accessKey: 'academics',
    pages: [page('Academic structure', '/academics', 'academics'), page('Timetables', '/timetable', 'timetable'), page('Learning (LMS)', '/lms', 'lms')],
  },
  {
    id: 'examinations', title: 'Examinations', subtitle: 'Assessments & results', homePath: '/exams', accessKey: 'exams',
    pages: [page('Exams & results', '/exams', 'exams'), page('Graduation', '/graduation', 'graduation'), page('Alumni', '/alumni', 'alumni')],
  },
  {
    id: 'finance', title: 'Finance', subtitle: 'Fees, cashier & accounts', homePath: '/finance', accessKey: 'finance',
    pages: [
      page('Accounts', '/finance', 'finance'),
      page('Fee management', '/fees', 'fees'),
      page('Cash office', '/cashier', 'cashier'),
      page('Payroll', '/payroll', 'payroll'),
    ],
  },
  {
    id: 'hr', title: 'Human Resources', subtitle: 'Staff, teachers & payroll', homePath: '/staff', accessKey: 'staff',
    pages: [page('Staff & teachers', '/staff', 'staff'), page('HR dashboard', '/hr', 'staff'), page('Payroll', '/payroll', 'payroll')],
  },
  {
    id: 'library', title: 'Library', subtitle: 'Books & loans', homePath: '/library', accessKey: 'library',
    pages: [page('Library workspace', '/library', 'library')],
  },
  {
    id: 'hostel', title: 'Hostels', subtitle: 'Rooms & allocation', homePath: '/hostel', accessKey: 'hostel',
    pages: [page('Hostel workspace', '/hostel', 'hostel')],
  },
  {
    id: 'transport', title: 'Transport', subtitle: 'Routes & buses', homePath: '/transport', accessKey: 'transport',
    pages: [page('Transport workspace', '/transport', 'transport')],
  },
  {
    id: 'assets', title: 'Inventory & Assets', subtitle: 'Equipment & supplies', homePath: '/assets', accessKey: 'assets',
    pages: [page('Assets workspace', '/assets', 'assets')],
  },
  {
    id: 'communication', title: 'Communication', subtitle: 'Announcements & messaging', homePath: '/communications', accessKey: 'communications',
    pages: [page('Communications', '/communications', 'communications'), page('Notifications', '/notifications', 'notifications')],
  },
  {
    id: 'reports', title: 'Reports', subtitle: 'Analytics & exports', homePath: '/reports', accessKey: 'reports',
    pages: [page('Analytics', '/reports', 'reports'), page('Audit trail', '/audit', 'audit'), page('Activity logs', '/logs', 'logs')],
  },
  {
    id: 'administration', title: 'Administration', subtitle: 'Users, access & system', homePath: '/admin', accessKey: 'admin',
    pages: [page('Administration', '/admin', 'admin'), page('Audit trail', '/audit', 'audit'), page('Settings', '/settings', 'settings')],
  },
  {
    id: 'settings', title: 'Settings', subtitle: 'Institution & preferences', homePath: '/settings', accessKey: 'settings',
    pages: [page('System preferences', '/settings', 'settings'), page('Profile', '/profile', 'profile')],
  },
];

export interface AssignableDepartment {
  key: string;
  label: string;
  subtitle: string;
}

/** The departments an owner can hand to a member, one check box each. */
export const assignableDepartments: readonly AssignableDepartment[] = departmentTable
  .filter((d) => !['dashboard', 'settings', 'administration'].includes(d.id))
  .map((d) => ({ key: d.accessKey, label: d.title, subtitle: d.subtitle }));
