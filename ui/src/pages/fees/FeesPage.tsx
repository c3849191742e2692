import { FeesMainView } from '../../modules/fees/page/FeesMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const FeesPage = schoolLevelPage(FeesMainView);
