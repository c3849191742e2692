import { ExamsMainView } from '../../modules/exams/page/ExamsMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const ExamsPage = schoolLevelPage(ExamsMainView);
