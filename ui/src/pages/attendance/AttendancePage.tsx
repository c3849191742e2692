import { AttendanceMainView } from '../../modules/attendance/page/AttendanceMainView';
import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';

export function AttendancePage() {
  return (
    <SchoolLevelProvider>
      <AttendanceMainView />
    </SchoolLevelProvider>
  );
}
