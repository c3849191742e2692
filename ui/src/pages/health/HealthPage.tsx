import { HealthMainView } from '../../modules/health/page/HealthMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const HealthPage = schoolLevelPage(HealthMainView);
