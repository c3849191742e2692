import { call, optional, type Json } from '../../api/call';

export const getRooms = (filters?: Json | null) => call('hostel_get_rooms_cmd', { filters: optional(filters) });
export const createRoom = (input: Json) => call('hostel_create_room_cmd', { input });
export const updateRoom = (roomId: string, input: Json) => call('hostel_update_room_cmd', { roomId, input });
export const deleteRoom = (roomId: string) => call('hostel_delete_room_cmd', { roomId });
export const getHostelAllocations = (filters?: Json | null) => call('hostel_get_allocations_cmd', { filters: optional(filters) });
export const createHostelAllocation = (input: Json) => call('hostel_create_allocation_cmd', { input });
export const updateHostelAllocation = (allocationId: string, input: Json) => call('hostel_update_allocation_cmd', { allocationId, input });
export const deleteHostelAllocation = (allocationId: string) => call('hostel_delete_allocation_cmd', { allocationId });
export const getHostelStats = () => call('hostel_get_stats_cmd', {});
