import { HealthMainView } from '../../modules/health/page/HealthMainView';
import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';

export function HealthPage() {
  return (
    <SchoolLevelProvider>
      <HealthMainView />
    </SchoolLevelProvider>
  );
}
