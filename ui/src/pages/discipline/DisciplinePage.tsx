import { DisciplineMainView } from '../../modules/discipline/page/DisciplineMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const DisciplinePage = schoolLevelPage(DisciplineMainView);
