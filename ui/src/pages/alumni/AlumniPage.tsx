import { AlumniView } from '../../modules/alumni/AlumniView';
import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';

export function AlumniPage() {
  return (
    <SchoolLevelProvider>
      <AlumniView />
    </SchoolLevelProvider>
  );
}
