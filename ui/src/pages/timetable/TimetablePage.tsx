import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';
import { TimetableMainView } from '../../modules/timetable/page/TimetableMainView';

export function TimetablePage() {
  return (
    <SchoolLevelProvider>
      <TimetableMainView />
    </SchoolLevelProvider>
  );
}
