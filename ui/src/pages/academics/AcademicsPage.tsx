import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';
import { AcademicsMainView } from '../../modules/academics/page/AcademicsMainView';

export function AcademicsPage() {
  return (
    <SchoolLevelProvider>
      <AcademicsMainView />
    </SchoolLevelProvider>
  );
}
