import { transportCreateAllocation, transportCreateRoute, transportDeleteAllocation, transportDeleteRoute, transportGetAllocations, transportGetRoutes, transportGetStats, transportUpdateAllocation, transportUpdateRoute, type JsonObject, type StoredDocument, type TransportStats } from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { optional } from '../../api/call';

const readDocuments = readListOf(readDocument<StoredDocument>);
const readStats = readRecord as Reader<TransportStats>;

export const getRoutes = () => envelopeOf(transportGetRoutes(), readDocuments);
export const createRoute = (input: JsonObject) => envelopeOf(transportCreateRoute({ input }), readDocument<StoredDocument>);
export const updateRoute = (routeId: string, input: JsonObject) => envelopeOf(transportUpdateRoute({ routeId, input }), readDocument<StoredDocument>);
export const deleteRoute = (routeId: string) => envelopeOf(transportDeleteRoute({ routeId }), readAnything);
export const getTransportAllocations = (filters?: JsonObject | null) => envelopeOf(transportGetAllocations({ filters: optional(filters) }), readDocuments);
export const createTransportAllocation = (input: JsonObject) => envelopeOf(transportCreateAllocation({ input }), readDocument<StoredDocument>);
export const updateTransportAllocation = (allocationId: string, input: JsonObject) => envelopeOf(transportUpdateAllocation({ allocationId, input }), readDocument<StoredDocument>);
export const deleteTransportAllocation = (allocationId: string) => envelopeOf(transportDeleteAllocation({ allocationId }), readAnything);
export const getTransportStats = () => envelopeOf(transportGetStats(), readStats);
