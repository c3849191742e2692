import { LearningMainView } from '../../modules/learning/page/LearningMainView';
import { schoolLevelPage } from '../schoolLevelPage';

export const LearningPage = schoolLevelPage(LearningMainView);
