import { GraduationView } from '../../modules/graduation/GraduationView';
import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';

export function GraduationPage() {
  return (
    <SchoolLevelProvider>
      <GraduationView />
    </SchoolLevelProvider>
  );
}
