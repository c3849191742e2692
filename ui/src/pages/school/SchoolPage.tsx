import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';
import { SchoolMainView } from '../../modules/school/page/SchoolMainView';

export function SchoolPage() {
  return (
    <SchoolLevelProvider>
      <SchoolMainView />
    </SchoolLevelProvider>
  );
}
