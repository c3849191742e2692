import { hostelCreateAllocation, hostelCreateRoom, hostelDeleteAllocation, hostelDeleteRoom, hostelGetAllocations, hostelGetRooms, hostelGetStats, hostelUpdateAllocation, hostelUpdateRoom, type HostelStats, type JsonObject, type StoredDocument } from '../../api/commands.generated';
import { envelopeOf, readAnything, readDocument, readListOf, readRecord, type Reader } from '../../api/answers';
import { optional } from '../../api/call';

const readDocuments = readListOf(readDocument<StoredDocument>);
const readStats = readRecord as Reader<HostelStats>;

export const getRooms = (filters?: JsonObject | null) => envelopeOf(hostelGetRooms({ filters: optional(filters) }), readDocuments);
export const createRoom = (input: JsonObject) => envelopeOf(hostelCreateRoom({ input }), readDocument<StoredDocument>);
export const updateRoom = (roomId: string, input: JsonObject) => envelopeOf(hostelUpdateRoom({ roomId, input }), readDocument<StoredDocument>);
export const deleteRoom = (roomId: string) => envelopeOf(hostelDeleteRoom({ roomId }), readAnything);
export const getHostelAllocations = (filters?: JsonObject | null) => envelopeOf(hostelGetAllocations({ filters: optional(filters) }), readDocuments);
export const createHostelAllocation = (input: JsonObject) => envelopeOf(hostelCreateAllocation({ input }), readDocument<StoredDocument>);
export const updateHostelAllocation = (allocationId: string, input: JsonObject) => envelopeOf(hostelUpdateAllocation({ allocationId, input }), readDocument<StoredDocument>);
export const deleteHostelAllocation = (allocationId: string) => envelopeOf(hostelDeleteAllocation({ allocationId }), readAnything);
export const getHostelStats = () => envelopeOf(hostelGetStats(), readStats);
