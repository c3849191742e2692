import { AttendanceMainView } from '../../modules/attendance/page/AttendanceMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const AttendancePage = schoolLevelPage(AttendanceMainView);
