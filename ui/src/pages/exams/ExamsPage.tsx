import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';
import { ExamsMainView } from '../../modules/exams/page/ExamsMainView';

export function ExamsPage() {
  return (
    <SchoolLevelProvider>
      <ExamsMainView />
    </SchoolLevelProvider>
  );
}
