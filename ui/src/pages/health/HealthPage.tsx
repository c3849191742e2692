import { HealthMainView } from '../../modules/health/page/HealthMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const HealthPage = schoolLevelPage(HealthMainView);
