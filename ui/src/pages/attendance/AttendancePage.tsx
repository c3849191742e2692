import { AttendanceMainView } from '../../modules/attendance/page/AttendanceMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const AttendancePage = schoolLevelPage(AttendanceMainView);
