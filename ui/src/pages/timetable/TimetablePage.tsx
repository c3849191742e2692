import { TimetableMainView } from '../../modules/timetable/page/TimetableMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const TimetablePage = schoolLevelPage(TimetableMainView);
