import { SchoolMainView } from '../../modules/school/page/SchoolMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const SchoolPage = schoolLevelPage(SchoolMainView);
