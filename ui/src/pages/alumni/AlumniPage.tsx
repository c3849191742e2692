import { AlumniView } from '../../modules/alumni/AlumniView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const AlumniPage = schoolLevelPage(AlumniView);
