import { call, optional, type Json } from '../../api/call';

export const getLearningItems = (filters?: Json | null) => call('lms_get_cmd', { filters: optional(filters) });
export const createLearningItem = (input: Json) => call('lms_create_cmd', { input });
export const updateLearningItem = (itemId: string, input: Json) => call('lms_update_cmd', { itemId, input });
export const deleteLearningItem = (itemId: string) => call('lms_delete_cmd', { itemId });
export const getLearningStats = () => call('lms_get_stats_cmd', {});
