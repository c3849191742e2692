import { SecurityMainView } from '../../modules/security/page/SecurityMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const SecurityPage = schoolLevelPage(SecurityMainView);
