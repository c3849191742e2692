import { FeesMainView } from '../../modules/fees/page/FeesMainView';
import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';

export function FeesPage() {
  return (
    <SchoolLevelProvider>
      <FeesMainView />
    </SchoolLevelProvider>
  );
}
