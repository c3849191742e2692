import { call, optional, type Json } from '../../api/call';

export const getCommunicationsRecords = (filters?: Json | null) => call('communications_get_cmd', { filters: optional(filters) });
export const createCommunicationsRecord = (input: Json) => call('communications_create_cmd', { input });
export const updateCommunicationsRecord = (recordId: string, input: Json) => call('communications_update_cmd', { recordId, input });
export const deleteCommunicationsRecord = (recordId: string) => call('communications_delete_cmd', { recordId });
export const getCommunicationsStats = () => call('communications_get_stats_cmd', {});
