import { GraduationView } from '../../modules/graduation/GraduationView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const GraduationPage = schoolLevelPage(GraduationView);
