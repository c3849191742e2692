import { TimetableMainView } from '../../modules/timetable/page/TimetableMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const TimetablePage = schoolLevelPage(TimetableMainView);
