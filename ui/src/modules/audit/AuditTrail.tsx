// The activity trail tab: filters, the first 100 matching events and the CSV
// export of every matching event.
import { Alert, Button, Chip, Stack, Tooltip, Typography } from '@mui/material';
import { useEffect, useMemo, useState } from 'react';
import { downloadCsv } from '../../ui/download/downloadCsv';
import { FilterSelect, ListToolbar } from '../../ui/list/ListToolbar';
import { RecordTable, type RecordColumn } from '../../ui/list/RecordTable';
import {
  CSV_HEADERS,
  SEVERITIES,
  SEVERITY_COLORS,
  SOURCE_LABELS,
  csvFileName,
  csvRows,
  filterEvents,
  type AuditEvent,
  type TrailFilter,
} from './auditEvents';
import { useDateFormat } from '../dates/DateFormatProvider';

const SHOWN = 100;
const severityOptions = SEVERITIES.map((severity) => [severity, severity] as const);
const sourceOptions = Object.entries(SOURCE_LABELS);

const columnsFor = (formatDateTime: (value: unknown) => string): RecordColumn<AuditEvent>[] => [
  { label: 'When', cell: (event) => formatDateTime(event.timestamp) },
  { label: 'Action', cell: (event) => event.action },
  { label: 'Actor', cell: (event) => event.actor },
  { label: 'Domain', cell: (event) => event.category },
  { label: 'Source', cell: (event) => SOURCE_LABELS[event.source] },
  { label: 'Severity', cell: (event) => <Chip size="small" label={event.severity} sx={{ bgcolor: SEVERITY_COLORS[event.severity], color: '#fff' }} /> },
  { label: 'Summary', cell: (event) => <Tooltip title={event.details ?? event.summary}><span>{event.summary}</span></Tooltip> },
];

export function AuditTrail({ events }: { events: AuditEvent[] }) {
  const { formatDateTime } = useDateFormat();
  const [filter, setFilter] = useState<TrailFilter>({ severity: 'all', source: 'all', search: '' });
  const [notice, setNotice] = useState<{ ok: boolean; text: string } | null>(null);
  const matching = useMemo(() => filterEvents(events, filter), [events, filter]);

  useEffect(() => {
    if (!notice) return;
    const timer = window.setTimeout(() => setNotice(null), 5000);
    return () => window.clearTimeout(timer);
  }, [notice]);

  const exportCsv = () => {
    const result = downloadCsv(csvFileName(new Date()), CSV_HEADERS, csvRows(matching));
    setNotice(
      result.success
        ? { ok: true, text: `Exported ${result.rowCount} events to ${result.filename}` }
        : { ok: false, text: result.error },
    );
  };

  return (
    <Stack spacing={2}>
      <ListToolbar placeholder="Search action, actor, summary…" search={filter.search} onSearch={(search) => setFilter({ ...filter, search })}>
        <FilterSelect label="Severity" allLabel="All" value={filter.severity} options={severityOptions}
          onChange={(severity) => setFilter({ ...filter, severity: severity as TrailFilter['severity'] })} />
        <FilterSelect label="Source" allLabel="All sources" value={filter.source} options={sourceOptions}
          onChange={(source) => setFilter({ ...filter, source: source as TrailFilter['source'] })} />
        <Button variant="contained" disabled={matching.length === 0} onClick={exportCsv}>Export CSV</Button>
      </ListToolbar>
      {notice && <Alert severity={notice.ok ? 'success' : 'error'}>{notice.text}</Alert>}
      <RecordTable label="Activity trail"
        columns={columnsFor(formatDateTime)}
        rows={matching.slice(0, SHOWN)}
        rowKey={(event) => event.id}
        emptyText="No events match your filters."
      />
      {matching.length > SHOWN && (
        <Typography variant="body2" color="text.secondary">
          Showing first 100 of {matching.length} events. Export CSV for the full filtered set.
        </Typography>
      )}
    </Stack>
  );
}
