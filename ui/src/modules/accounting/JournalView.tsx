// The newest journal entries; each opens to show its lines.
import { KeyboardArrowDown, KeyboardArrowRight } from '@mui/icons-material';
import { Card, CardContent, Collapse, IconButton, Table, TableBody, TableCell, TableHead, TableRow, Typography } from '@mui/material';
import { Fragment, useState } from 'react';
import { formatSignedUsd } from '../../ui/format/money';
import type { JournalEntryRow } from './ledgerRecords';
import { useDateFormat } from '../dates/DateFormatProvider';

export interface JournalViewProps {
  entries: readonly JournalEntryRow[];
  loading: boolean;
}

function EntryLines({ entry }: { entry: JournalEntryRow }) {
  return (
    <Table size="small" aria-label={`Lines of ${entry.memo || entry.sourceRef}`}>
      <TableHead>
        <TableRow>
          <TableCell>Account</TableCell>
          <TableCell align="right">Debit</TableCell>
          <TableCell align="right">Credit</TableCell>
        </TableRow>
      </TableHead>
      <TableBody>
        {entry.lines.map((line, index) => (
          <TableRow key={index}>
            <TableCell>{`${line.accountCode} ${line.accountName}`}</TableCell>
            <TableCell align="right">{formatSignedUsd(line.debit)}</TableCell>
            <TableCell align="right">{formatSignedUsd(line.credit)}</TableCell>
          </TableRow>
        ))}
      </TableBody>
    </Table>
  );
}

export function JournalView({ entries, loading }: JournalViewProps) {
  const { formatDateTime } = useDateFormat();
  const [open, setOpen] = useState<string | null>(null);
  return (
    <Card variant="outlined">
      <CardContent>
        <Table size="small" aria-label="Journal entries">
          <TableHead>
            <TableRow>
              <TableCell padding="checkbox" />
              <TableCell>Posted</TableCell>
              <TableCell>Memo</TableCell>
              <TableCell>Source</TableCell>
              <TableCell align="right">Amount</TableCell>
            </TableRow>
          </TableHead>
          <TableBody>
            {entries.length === 0 && (
              <TableRow>
                <TableCell colSpan={5}>
                  <Typography variant="body2" color="text.secondary">{loading ? 'Loading…' : 'No journal entries yet'}</Typography>
                </TableCell>
              </TableRow>
            )}
            {entries.map((entry, index) => {
              const key = entry.id || `entry-${index}`;
              const expanded = open === key;
              const total = entry.lines.reduce((sum, line) => sum + line.debit, 0);
              return (
                <Fragment key={key}>
                  <TableRow hover>
                    <TableCell padding="checkbox">
                      <IconButton size="small" aria-label={expanded ? 'Hide lines' : 'Show lines'} aria-expanded={expanded} onClick={() => setOpen(expanded ? null : key)}>
                        {expanded ? <KeyboardArrowDown fontSize="small" /> : <KeyboardArrowRight fontSize="small" />}
                      </IconButton>
                    </TableCell>
                    <TableCell>{formatDateTime(entry.postedAt)}</TableCell>
                    <TableCell>{entry.memo || '—'}</TableCell>
                    <TableCell>{entry.sourceType || '—'}</TableCell>
                    <TableCell align="right">{formatSignedUsd(total)}</TableCell>
                  </TableRow>
                  <TableRow>
                    <TableCell colSpan={5} sx={{ py: 0, borderBottom: expanded ? undefined : 'none' }}>
                      <Collapse in={expanded} unmountOnExit><EntryLines entry={entry} /></Collapse>
                    </TableCell>
                  </TableRow>
                </Fragment>
              );
            })}
          </TableBody>
        </Table>
      </CardContent>
    </Card>
  );
}
