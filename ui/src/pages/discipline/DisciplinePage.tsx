import { DisciplineMainView } from '../../modules/discipline/page/DisciplineMainView';
import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';

export function DisciplinePage() {
  return (
    <SchoolLevelProvider>
      <DisciplineMainView />
    </SchoolLevelProvider>
  );
}
