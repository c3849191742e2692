import { ExamsMainView } from '../../modules/exams/page/ExamsMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const ExamsPage = schoolLevelPage(ExamsMainView);
