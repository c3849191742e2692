import { AdmissionsMainView } from '../../modules/admissions/page/AdmissionsMainView';
import { SchoolLevelProvider } from '../../modules/school/level/SchoolLevelProvider';

export function AdmissionsPage() {
  return (
    <SchoolLevelProvider>
      <AdmissionsMainView />
    </SchoolLevelProvider>
  );
}
