import { LearningMainView } from '../../modules/learning/page/LearningMainView';
import { schoolLevelPage } from '../../modules/school/level/schoolLevelPage';

export const LearningPage = schoolLevelPage(LearningMainView);
