import { AcademicsMainView } from '../../modules/academics/page/AcademicsMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const AcademicsPage = schoolLevelPage(AcademicsMainView);
