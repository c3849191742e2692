import { GraduationView } from '../../modules/graduation/GraduationView';
import { schoolLevelPage } from '../schoolLevelPage';

export const GraduationPage = schoolLevelPage(GraduationView);
