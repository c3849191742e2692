import { AcademicsMainView } from '../../modules/academics/page/AcademicsMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const AcademicsPage = schoolLevelPage(AcademicsMainView);
