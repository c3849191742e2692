import { AlumniView } from '../../modules/alumni/AlumniView';
import { schoolLevelPage } from '../schoolLevelPage';

export const AlumniPage = schoolLevelPage(AlumniView);
