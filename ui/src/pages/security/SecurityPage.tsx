import { SecurityMainView } from '../../modules/security/page/SecurityMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const SecurityPage = schoolLevelPage(SecurityMainView);
