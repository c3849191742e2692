import { hostelCreateAllocation, hostelCreateRoom, hostelDeleteAllocation, hostelDeleteRoom, hostelGetAllocations, hostelGetRooms, hostelGetStats, hostelUpdateAllocation, hostelUpdateRoom, type HostelStats, type JsonObject } from '../../api/commands.generated';
import { envelopeOf, readAnything, readFigures, readStoredRow, readStoredRows } from '../../api/answers';
import { optional } from '../../api/call';

const readStats = readFigures<HostelStats>;

export const getRooms = (filters?: JsonObject | null) => envelopeOf(hostelGetRooms({ filters: optional(filters) }), readStoredRows);
export const createRoom = (input: JsonObject) => envelopeOf(hostelCreateRoom({ input }), readStoredRow);
export const updateRoom = (roomId: string, input: JsonObject) => envelopeOf(hostelUpdateRoom({ roomId, input }), readStoredRow);
export const deleteRoom = (roomId: string) => envelopeOf(hostelDeleteRoom({ roomId }), readAnything);
export const getHostelAllocations = (filters?: JsonObject | null) => envelopeOf(hostelGetAllocations({ filters: optional(filters) }), readStoredRows);
export const createHostelAllocation = (input: JsonObject) => envelopeOf(hostelCreateAllocation({ input }), readStoredRow);
export const updateHostelAllocation = (allocationId: string, input: JsonObject) => envelopeOf(hostelUpdateAllocation({ allocationId, input }), readStoredRow);
export const deleteHostelAllocation = (allocationId: string) => envelopeOf(hostelDeleteAllocation({ allocationId }), readAnything);
export const getHostelStats = () => envelopeOf(hostelGetStats(), readStats);
