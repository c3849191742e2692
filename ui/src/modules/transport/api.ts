import { call, optional, type Json } from '../../api/call';

export const getRoutes = () => call('transport_get_routes_cmd', {});
export const createRoute = (input: Json) => call('transport_create_route_cmd', { input });
export const updateRoute = (routeId: string, input: Json) => call('transport_update_route_cmd', { routeId, input });
export const deleteRoute = (routeId: string) => call('transport_delete_route_cmd', { routeId });
export const getTransportAllocations = (filters?: Json | null) => call('transport_get_allocations_cmd', { filters: optional(filters) });
export const createTransportAllocation = (input: Json) => call('transport_create_allocation_cmd', { input });
export const updateTransportAllocation = (allocationId: string, input: Json) => call('transport_update_allocation_cmd', { allocationId, input });
export const deleteTransportAllocation = (allocationId: string) => call('transport_delete_allocation_cmd', { allocationId });
export const getTransportStats = () => call('transport_get_stats_cmd', {});
