// The transport workspace: figures, the routes and the student allocations,
// with the route and assign dialogs. Every change reloads the four lists.
import { Add, Delete, Edit } from '@mui/icons-material';
import { Button, Chip, IconButton, Tooltip, Typography } from '@mui/material';
import { useState } from 'react';
import type { JsonObject, TransportStats } from '../../api/commands.generated';
import { EditedRecordDialog } from '../../ui/dialogs/RecordFormDialog';
import { useRecordDialog, type DialogMode } from '../../ui/data/useRecordDialog';
import { recordChoices } from '../../ui/forms/FormFields';
import { optionalNumber, optionalTexts } from '../../ui/forms/optionalValues';
import { readFailure, useCommand } from '../../ui/data/useCommand';
import { useRecordChanges } from '../../ui/data/useRecordChanges';
import { formatUsd } from '../../ui/format/money';
import { capitalise, matchesSearch, orDash, text } from '../../ui/format/recordText';
import { ModulePageShell } from '../../ui/page/ModulePageShell';
import { SearchedRecordList } from '../../ui/list/SearchedRecordList';
import { getStudents } from '../school/api';
import { studentChoices } from '../welfare/recordFields';
import { createRoute, createTransportAllocation, deleteRoute, deleteTransportAllocation, getRoutes, getTransportAllocations, getTransportStats, updateRoute, updateTransportAllocation } from './api';
import type { Row } from '../../api/answers';
import { figureCards } from '../../ui/page/figureCards';

const noFigures: TransportStats = { routes: 0, vehicles: 0, students: 0, allocations: 0 };
interface RouteForm { name: string; driverName: string; vehicleNumber: string; capacity: string; fee: string; stopsText: string; departureTime: string; notes: string }
const newRoute = (): RouteForm => ({ name: '', driverName: '', vehicleNumber: '', capacity: '', fee: '', stopsText: '', departureTime: '', notes: '' });
const stopsOf = (row: Row): string[] => (Array.isArray(row.stops) ? row.stops.filter((stop): stop is string => typeof stop === 'string') : []);
interface AssignForm { routeId: string; studentId: string; pickupStop: string; notes: string }
// An emptied capacity or fee is cleared on an edit; the stops are sent as the list typed.
function routeInput(form: RouteForm, _original: RouteForm | null, mode: DialogMode): JsonObject {
  const input: JsonObject = { name: form.name.trim(), ...optionalTexts(form, ['driverName', 'vehicleNumber', 'departureTime', 'notes'], mode === 'edit') };
  for (const key of ['capacity', 'fee'] as const) {
    const number = optionalNumber(form[key], mode === 'edit');
    if (number !== undefined) input[key] = number;
  }
  input.stops = form.stopsText.split(',').map((stop) => stop.trim()).filter(Boolean);
  return input;
}
const assignInput = (form: AssignForm): JsonObject => ({ routeId: form.routeId, studentId: form.studentId, ...optionalTexts(form, ['pickupStop', 'notes'], false) });
const isActive = (row: Row) => row.status === undefined || row.status === null || text(row.status) === 'active';

export function TransportView() {
  const [tab, setTab] = useState(0);
  const [searchText, setSearchText] = useState('');
  const search = { placeholder: 'Search…', value: searchText, onChange: setSearchText };
  const [routeFilter, setRouteFilter] = useState('all');

  const stats = useCommand(() => getTransportStats(), [], { shown: 'inline' });
  const routeList = useCommand(() => getRoutes(), []);
  const allocationList = useCommand(() => getTransportAllocations(routeFilter === 'all' ? null : { routeId: routeFilter }), [routeFilter]);
  const studentList = useCommand(() => getStudents(undefined, 'active'), []);
  const figures: TransportStats = stats.data ?? noFigures;
  const routes: Row[] = routeList.data ?? [];
  const allocations: Row[] = allocationList.data ?? [];
  const students = (studentList.data ?? []) as Row[];

  const { act } = useRecordChanges();
  const routeDialog = useRecordDialog<RouteForm>({ create: createRoute, update: updateRoute });
  const assignDialog = useRecordDialog<AssignForm>({ create: createTransportAllocation });
  const stopsOfRoute = (routeId: string) => stopsOf(routes.find((route) => text(route._id) === routeId) ?? {});

  return (
    <>
      <ModulePageShell
        overline="Campus services"
        title="Transport"
        subtitle="School bus routes, fleet details, and student route assignments."
        heroChips={tab === 0
          ? <Button variant="contained" startIcon={<Add />} onClick={() => routeDialog.show(null, newRoute())}>Add route</Button>
          : <Button variant="contained" startIcon={<Add />} onClick={() => assignDialog.show(null, { routeId: '', studentId: '', pickupStop: '', notes: '' })}>Assign student</Button>}
        statCards={figureCards(figures, [['Routes', 'routes'], ['Vehicles', 'vehicles'], ['Students', 'students'], ['Allocations', 'allocations']])}
        figuresLoading={stats.loading}
        figuresFailed={readFailure(stats)}
        tabs={[{ id: 0, label: 'Routes' }, { id: 1, label: 'Allocations' }]}
        tabIndex={tab}
        onTabChange={(next) => { setTab(next); setSearchText(''); setRouteFilter('all'); }}
      >
        {tab === 0 ? (
          <SearchedRecordList label="Routes" outlined
            stackBelow="sm"
            search={search}
            rows={routes.filter((route) => matchesSearch(searchText, [route.name, route.driverName, route.vehicleNumber]))}
            loading={routeList.loading} failed={routeList.error !== null}
            emptyText="No routes yet."
            columns={[
              { label: 'Route', cell: (route) => <Typography fontWeight={700}>{text(route.name)}</Typography> },
              { label: 'Driver', cell: (route) => orDash(text(route.driverName)) },
              { label: 'Vehicle', cell: (route) => orDash(text(route.vehicleNumber)) },
              { label: 'Departure', cell: (route) => orDash(text(route.departureTime)) },
              { label: 'Capacity', align: 'right', cell: (route) => orDash(text(route.capacity)) },
              { label: 'Fee', align: 'right', cell: (route) => (route.fee === undefined || route.fee === null ? '—' : formatUsd(route.fee)) },
              { label: 'Stops', cell: (route) => orDash(stopsOf(route).join(', ')) },
              { label: '', align: 'right', cell: (route) => (<>
                <Tooltip title="Edit"><IconButton size="small" onClick={() => routeDialog.show(text(route._id), { name: text(route.name), driverName: text(route.driverName), vehicleNumber: text(route.vehicleNumber), capacity: text(route.capacity), fee: text(route.fee), stopsText: stopsOf(route).join(', '), departureTime: text(route.departureTime), notes: text(route.notes) })}><Edit fontSize="small" /></IconButton></Tooltip>
                <Tooltip title="Delete"><IconButton size="small" color="error" onClick={() => act(() => deleteRoute(text(route._id)), 'Delete this route?')}><Delete fontSize="small" /></IconButton></Tooltip>
              </>) },
            ]}
          />
        ) : (
          <SearchedRecordList label="Transport allocations" outlined
            stackBelow="sm"
            search={search}
            filters={[routes.length > 0 && { label: 'Route', allLabel: 'All routes', value: routeFilter, options: recordChoices(routes), onChange: setRouteFilter }]}
            rows={allocations.filter((row) => matchesSearch(searchText, [row.studentName, row.studentNumber, row.routeName, row.pickupStop]))}
            loading={allocationList.loading} failed={allocationList.error !== null}
            emptyText="No student allocations yet."
            columns={[
              { label: 'Student', cell: (row) => (<><Typography fontWeight={700}>{orDash(text(row.studentName))}</Typography>{text(row.studentNumber) && <Typography variant="caption">{text(row.studentNumber)}</Typography>}</>) },
              { label: 'Route', cell: (row) => orDash(text(row.routeName)) },
              { label: 'Pickup stop', cell: (row) => orDash(text(row.pickupStop)) },
              { label: 'Status', cell: (row) => <Chip size="small" label={capitalise(text(row.status) || 'active')} color={isActive(row) ? 'success' : 'default'} /> },
              { label: '', align: 'right', cell: (row) => (<>
                {isActive(row) && <Button size="small" onClick={() => act(() => updateTransportAllocation(text(row._id), { status: 'inactive' }), `Remove ${text(row.studentName)} from this route?`)}>Remove</Button>}
                <Tooltip title="Delete"><IconButton size="small" color="error" onClick={() => act(() => deleteTransportAllocation(text(row._id)), 'Delete this allocation?')}><Delete fontSize="small" /></IconButton></Tooltip>
              </>) },
            ]}
          />
        )}
      </ModulePageShell>

      <EditedRecordDialog
        dialog={routeDialog} title={routeDialog.mode === 'edit' ? 'Edit route' : 'Add route'} payload={routeInput} canSave={(form) => !!form.name.trim()}
        fields={() => [
          { key: 'name', label: 'Route name', required: true },
          [{ key: 'driverName', label: 'Driver' }, { key: 'vehicleNumber', label: 'Vehicle number' }],
          [{ key: 'capacity', label: 'Capacity', type: 'number' }, { key: 'fee', label: 'Fee', type: 'number', money: true }],
          { key: 'departureTime', label: 'Departure time', placeholder: '07:30' },
          { key: 'stopsText', label: 'Stops (comma-separated)' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
      <EditedRecordDialog
        dialog={assignDialog} title="Assign student to route" saveLabel="Assign" payload={assignInput} canSave={(form) => !!form.routeId && !!form.studentId}
        fields={(form) => {
          const stops = stopsOfRoute(form.routeId);
          return [
            { key: 'routeId', label: 'Route', required: true, choices: recordChoices(routes), apply: (old, routeId) => ({ ...old, routeId, pickupStop: '' }) },
            { key: 'studentId', label: 'Student', required: true, choices: studentChoices(students) },
            // A route with stops offers them; one without takes the stop as typed.
            { key: 'pickupStop', label: 'Pickup stop', choices: stops.length > 0 ? stops.map((stop) => [stop, stop] as const) : undefined },
            { key: 'notes', label: 'Notes', minRows: 2 },
          ];
        }}
      />
    </>
  );
}
