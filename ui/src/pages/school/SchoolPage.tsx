import { SchoolMainView } from '../../modules/school/page/SchoolMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const SchoolPage = schoolLevelPage(SchoolMainView);
