import { FeesMainView } from '../../modules/fees/page/FeesMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const FeesPage = schoolLevelPage(FeesMainView);
