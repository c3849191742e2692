import { transportCreateAllocation, transportCreateRoute, transportDeleteAllocation, transportDeleteRoute, transportGetAllocations, transportGetRoutes, transportGetStats, transportUpdateAllocation, transportUpdateRoute, type JsonObject, type TransportStats } from '../../api/commands.generated';
import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';

const readStats = readFigures<TransportStats>;

export const getRoutes = () => envelopeOf(transportGetRoutes(), readStoredRows);
export const createRoute = (input: JsonObject) => envelopeOf(transportCreateRoute({ input }), readStoredRow);
export const updateRoute = (routeId: string, input: JsonObject) => envelopeOf(transportUpdateRoute({ routeId, input }), readStoredRow);
export const deleteRoute = (routeId: string) => envelopeOf(transportDeleteRoute({ routeId }), readAnything);
export const getTransportAllocations = (filters?: JsonObject | null) => envelopeOf(transportGetAllocations({ filters: optional(filters) }), readStoredRows);
export const createTransportAllocation = (input: JsonObject) => envelopeOf(transportCreateAllocation({ input }), readStoredRow);
export const updateTransportAllocation = (allocationId: string, input: JsonObject) => envelopeOf(transportUpdateAllocation({ allocationId, input }), readStoredRow);
export const deleteTransportAllocation = (allocationId: string) => envelopeOf(transportDeleteAllocation({ allocationId }), readAnything);
export const getTransportStats = () => envelopeOf(transportGetStats(), readStats);
