import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';
import { LearningMainView } from '../../modules/learning/page/LearningMainView';

export function LearningPage() {
  return (
    <SchoolLevelProvider>
      <LearningMainView />
    </SchoolLevelProvider>
  );
}
