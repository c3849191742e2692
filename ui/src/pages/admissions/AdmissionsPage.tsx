import { AdmissionsMainView } from '../../modules/admissions/page/AdmissionsMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const AdmissionsPage = schoolLevelPage(AdmissionsMainView);
