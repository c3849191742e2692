import { AdmissionsMainView } from '../../modules/admissions/page/AdmissionsMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const AdmissionsPage = schoolLevelPage(AdmissionsMainView);
