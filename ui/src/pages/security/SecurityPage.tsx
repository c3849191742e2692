import { SecurityMainView } from '../../modules/security/page/SecurityMainView';
import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';

export function SecurityPage() {
  return (
    <SchoolLevelProvider>
      <SecurityMainView />
    </SchoolLevelProvider>
  );
}
