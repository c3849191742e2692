// The activity trail tab: filters, the first 100 matching events and the CSV
// export of every matching event.
import {
  Alert,
  Box,
  Button,
  Chip,
  MenuItem,
  Stack,
  Table,
  TableBody,
  TableCell,
  TableHead,
  TableRow,
  TextField,
  Tooltip,
  Typography,
} from '@mui/material';
import { useEffect, useMemo, useState } from 'react';
import { downloadCsv } from '../../ui/download/downloadCsv';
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
      <Stack direction={{ xs: 'column', md: 'row' }} spacing={2}>
        <TextField
          size="small"
          placeholder="Search action, actor, summary…"
          value={filter.search}
          onChange={(e) => setFilter({ ...filter, search: e.target.value })}
          sx={{ flex: 1 }}
        />
        <TextField
          select
          size="small"
          label="Severity"
          value={filter.severity}
          onChange={(e) => setFilter({ ...filter, severity: e.target.value as TrailFilter['severity'] })}
          sx={{ minWidth: 140 }}
        >
          <MenuItem value="all">All</MenuItem>
          {SEVERITIES.map((s) => (
            <MenuItem key={s} value={s}>
              {s}
            </MenuItem>
          ))}
        </TextField>
        <TextField
          select
          size="small"
          label="Source"
          value={filter.source}
          onChange={(e) => setFilter({ ...filter, source: e.target.value as TrailFilter['source'] })}
          sx={{ minWidth: 160 }}
        >
          <MenuItem value="all">All sources</MenuItem>
          {(Object.keys(SOURCE_LABELS) as (keyof typeof SOURCE_LABELS)[]).map((key) => (
            <MenuItem key={key} value={key}>
              {SOURCE_LABELS[key]}
            </MenuItem>
          ))}
        </TextField>
        <Button variant="contained" disabled={matching.length === 0} onClick={exportCsv}>
          Export CSV
        </Button>
      </Stack>
      {notice && <Alert severity={notice.ok ? 'success' : 'error'}>{notice.text}</Alert>}
      {matching.length === 0 ? (
        <Typography color="text.secondary">No events match your filters.</Typography>
      ) : (
        <Box sx={{ overflowX: 'auto' }}>
          <Table size="small">
            <TableHead>
              <TableRow>
                {['When', 'Action', 'Actor', 'Domain', 'Source', 'Severity', 'Summary'].map((h) => (
                  <TableCell key={h}>{h}</TableCell>
                ))}
              </TableRow>
            </TableHead>
            <TableBody>
              {matching.slice(0, SHOWN).map((e) => (
                <TableRow key={e.id}>
                  <TableCell>{formatDateTime(e.timestamp)}</TableCell>
                  <TableCell>{e.action}</TableCell>
                  <TableCell>{e.actor}</TableCell>
                  <TableCell>{e.category}</TableCell>
                  <TableCell>{SOURCE_LABELS[e.source]}</TableCell>
                  <TableCell>
                    <Chip size="small" label={e.severity} sx={{ bgcolor: SEVERITY_COLORS[e.severity], color: '#fff' }} />
                  </TableCell>
                  <TableCell>
                    <Tooltip title={e.details ?? e.summary}>
                      <span>{e.summary}</span>
                    </Tooltip>
                  </TableCell>
                </TableRow>
              ))}
            </TableBody>
          </Table>
        </Box>
      )}
      {matching.length > SHOWN && (
        <Typography variant="body2" color="text.secondary">
          Showing first 100 of {matching.length} events. Export CSV for the full filtered set.
        </Typography>
      )}
    </Stack>
  );
}
