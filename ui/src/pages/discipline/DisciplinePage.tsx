import { DisciplineMainView } from '../../modules/discipline/page/DisciplineMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const DisciplinePage = schoolLevelPage(DisciplineMainView);
