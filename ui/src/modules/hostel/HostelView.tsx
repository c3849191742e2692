// The hostel workspace: figures, the rooms and the residents, with the room
// and allocation dialogs. Every change reloads the four lists together.
import { Add, Delete, Edit } from '@mui/icons-material';
import { Button, Chip, IconButton, Tooltip, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import type { HostelStats, JsonObject } from '../../api/commands.generated';
import { EditedRecordDialog } from '../../ui/dialogs/RecordFormDialog';
import { useRecordDialog, type DialogMode } from '../../ui/data/useRecordDialog';
import { recordChoices } from '../../ui/forms/FormFields';
import { optionalTexts } from '../../ui/forms/optionalValues';
import { readFailure, useCommand } from '../../ui/data/useCommand';
import { useRecordChanges } from '../../ui/data/useRecordChanges';
import { finiteOr0, typedNumberOr } from '../../ui/format/numbers';
import { capitalise, matchesSearch, orDash, text, todayUtc } from '../../ui/format/recordText';
import { ModulePageShell } from '../../ui/page/ModulePageShell';
import { SearchedRecordList } from '../../ui/list/SearchedRecordList';
import { getStudents } from '../school/api';
import { studentChoices } from '../welfare/recordFields';
import { createHostelAllocation, createRoom, deleteHostelAllocation, deleteRoom, getHostelAllocations, getHostelStats, getRooms, updateHostelAllocation, updateRoom } from './api';
import { useDateFormat } from '../dates/DateFormatProvider';
import type { Row } from '../../api/answers';

const noFigures: HostelStats = { rooms: 0, capacity: 0, occupied: 0, available: 0, residents: 0, occupancyPct: 0 };
interface RoomForm { hostelName: string; roomNumber: string; capacity: number; gender: string; block: string; notes: string }
interface AllocationForm { roomId: string; studentId: string; checkInDate: string; notes: string }
const newRoom = (): RoomForm => ({ hostelName: '', roomNumber: '', capacity: 4, gender: 'mixed', block: '', notes: '' });
const statusLabel = (status: string) => status.replace('_', ' ').replace(/\b\w/g, (letter) => letter.toUpperCase());
const statusColor = (status: string) => ({ active: 'success', reserved: 'info' } as const)[status as 'active'] ?? 'default';
const genders = ['male', 'female', 'mixed'].map((value) => [value, capitalise(value)] as const);
const allocationStatuses = [['active', 'Active'], ['checked_out', 'Checked out'], ['reserved', 'Reserved']] as const;
const roomInput = (form: RoomForm, _original: RoomForm | null, mode: DialogMode): JsonObject => ({
  hostelName: form.hostelName.trim(), roomNumber: form.roomNumber.trim(), capacity: typedNumberOr(form.capacity, 1), gender: form.gender,
  ...optionalTexts(form, ['block', 'notes'], mode === 'edit'),
});
const allocationInput = (form: AllocationForm): JsonObject => ({
  roomId: form.roomId, studentId: form.studentId, checkInDate: form.checkInDate, ...optionalTexts(form, ['notes'], false),
});
const roomName = (row: Row) => `${text(row.hostelName)} · ${text(row.roomNumber)}`;

export function HostelView() {
  const { formatDay } = useDateFormat();
  const [tab, setTab] = useState<'rooms' | 'residents'>('rooms');
  const [searchText, setSearchText] = useState('');
  const search = { placeholder: 'Search…', value: searchText, onChange: setSearchText };
  const [hostel, setHostel] = useState('all');
  const [status, setStatus] = useState('all');

  const stats = useCommand(() => getHostelStats(), [], { shown: 'inline' });
  const roomList = useCommand(() => getRooms(hostel === 'all' ? null : { hostelName: hostel }), [hostel]);
  const allocationList = useCommand(() => getHostelAllocations(status === 'all' ? null : { status }), [status]);
  const studentList = useCommand(() => getStudents(undefined, 'active'), []);
  const figures: HostelStats = stats.data ?? noFigures;
  const rooms: Row[] = roomList.data ?? [];
  const allocations: Row[] = allocationList.data ?? [];
  const students = (studentList.data ?? []) as Row[];

  const hostels = useMemo(() => [...new Set(rooms.map((room) => text(room.hostelName).trim()).filter(Boolean))].sort(), [rooms]);
  const changeTab = (next: 'rooms' | 'residents') => { setTab(next); setSearchText(''); setHostel('all'); setStatus('all'); };

  const { act } = useRecordChanges();
  const roomDialog = useRecordDialog<RoomForm>({ create: createRoom, update: updateRoom });
  const allocationDialog = useRecordDialog<AllocationForm>({ create: createHostelAllocation });
  const shownRooms = rooms.filter((room) => matchesSearch(searchText, [room.hostelName, room.roomNumber, room.block]));
  const shownAllocations = allocations.filter((row) => matchesSearch(searchText, [row.studentName, row.studentNumber, row.hostelName, row.roomNumber]));

  return (
    <>
      <ModulePageShell
        overline="Campus services"
        title="Hostel management"
        subtitle="Room inventory, bed allocation, and resident check-in/out."
        heroChips={tab === 'rooms'
          ? <Button variant="contained" startIcon={<Add />} onClick={() => roomDialog.show(null, newRoom())}>Add room</Button>
          : <Button variant="contained" startIcon={<Add />} onClick={() => allocationDialog.show(null, { roomId: '', studentId: '', checkInDate: todayUtc(), notes: '' })}>Allocate student</Button>}
        statCards={[
          { label: 'Rooms', value: figures.rooms },
          { label: 'Residents', value: figures.residents },
          { label: 'Available beds', value: figures.available },
          { label: 'Occupancy', value: `${figures.occupancyPct}%` },
        ]}
        figuresLoading={stats.loading}
        figuresFailed={readFailure(stats)}
        tabs={[{ id: 'rooms', label: 'Rooms' }, { id: 'residents', label: 'Residents' }]}
        tabIndex={tab}
        onTabChange={changeTab}
      >
        {tab === 'rooms' ? (
          <SearchedRecordList label="Rooms" outlined
            stackBelow="sm"
            search={search}
            filters={[hostels.length > 0 && { label: 'Hostel', allLabel: 'All', value: hostel, options: hostels.map((name) => [name, name] as const), onChange: setHostel }]}
            rows={shownRooms}
            loading={roomList.loading} failed={roomList.error !== null}
            emptyText="No rooms yet."
            columns={[
              { label: 'Hostel', cell: (room) => <Typography fontWeight={700}>{text(room.hostelName)}</Typography> },
              { label: 'Room', cell: (room) => text(room.roomNumber) },
              { label: 'Block', cell: (room) => orDash(text(room.block)) },
              { label: 'Gender', cell: (room) => capitalise(text(room.gender) || 'mixed') },
              { label: 'Capacity', align: 'right', cell: (room) => text(room.capacity) },
              { label: 'Occupied', align: 'right', cell: (room) => <Chip size="small" label={`${text(room.occupied) || 0}/${text(room.capacity) || 0}`} color={finiteOr0(room.occupied) >= finiteOr0(room.capacity) ? 'warning' : 'success'} /> },
              { label: '', align: 'right', cell: (room) => (<>
                <Tooltip title="Edit"><IconButton size="small" onClick={() => roomDialog.show(text(room._id), { hostelName: text(room.hostelName), roomNumber: text(room.roomNumber), capacity: typedNumberOr(finiteOr0(room.capacity), 1), gender: text(room.gender) || 'mixed', block: text(room.block), notes: text(room.notes) })}><Edit fontSize="small" /></IconButton></Tooltip>
                <Tooltip title="Delete"><IconButton size="small" color="error" onClick={() => act(() => deleteRoom(text(room._id)), 'Delete this room?')}><Delete fontSize="small" /></IconButton></Tooltip>
              </>) },
            ]}
          />
        ) : (
          <SearchedRecordList label="Room allocations" outlined
            stackBelow="sm"
            search={search}
            filters={[{ label: 'Status', allLabel: 'All', value: status, options: allocationStatuses, onChange: setStatus }]}
            rows={shownAllocations}
            loading={allocationList.loading} failed={allocationList.error !== null}
            emptyText="No residents yet."
            columns={[
              { label: 'Student', cell: (row) => (<><Typography fontWeight={700}>{orDash(text(row.studentName))}</Typography>{text(row.studentNumber) && <Typography variant="caption">{text(row.studentNumber)}</Typography>}</>) },
              { label: 'Room', cell: (row) => roomName(row) },
              { label: 'Check-in', cell: (row) => formatDay(row.checkInDate) },
              { label: 'Check-out', cell: (row) => formatDay(row.checkOutDate) },
              { label: 'Status', cell: (row) => <Chip size="small" label={statusLabel(text(row.status))} color={statusColor(text(row.status))} /> },
              { label: '', align: 'right', cell: (row) => (<>
                {text(row.status) === 'active' && <Button size="small" onClick={() => act(() => updateHostelAllocation(text(row._id), { status: 'checked_out' }), `Check out ${text(row.studentName)}?`)}>Check out</Button>}
                <Button size="small" color="error" onClick={() => act(() => deleteHostelAllocation(text(row._id)), 'Delete this allocation?')}>Delete</Button>
              </>) },
            ]}
          />
        )}
      </ModulePageShell>

      <EditedRecordDialog
        dialog={roomDialog} title={roomDialog.mode === 'edit' ? 'Edit room' : 'Add room'} payload={roomInput}
        canSave={(form) => !!form.hostelName.trim() && !!form.roomNumber.trim()}
        fields={() => [
          { key: 'hostelName', label: 'Hostel name', required: true },
          { key: 'roomNumber', label: 'Room number', required: true },
          { key: 'capacity', label: 'Capacity', type: 'number', apply: (form, value) => ({ ...form, capacity: typedNumberOr(value, 1) }) },
          { key: 'gender', label: 'Gender', choices: genders },
          { key: 'block', label: 'Block' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
      <EditedRecordDialog
        dialog={allocationDialog} title="Allocate student" saveLabel="Allocate" payload={allocationInput} canSave={(form) => !!form.roomId && !!form.studentId}
        fields={() => [
          { key: 'roomId', label: 'Room', required: true, choices: recordChoices(rooms.filter((room) => finiteOr0(room.occupied) < finiteOr0(room.capacity)), { labelOf: (room) => `${roomName(room)} (${finiteOr0(room.capacity) - finiteOr0(room.occupied)} beds free)` }) },
          { key: 'studentId', label: 'Student', required: true, choices: studentChoices(students) },
          { key: 'checkInDate', label: 'Check-in date', type: 'date' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
    </>
  );
}
