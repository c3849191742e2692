// "Fee collections ledger": every school payment taken at the cash office,
// newest first, with search and a fee-type filter.
import SearchOutlined from '@mui/icons-material/SearchOutlined';
import { InputAdornment, MenuItem, Stack, TextField, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import { formatSignedUsd } from '../../../ui/format/money';
import { shortDateText } from '../periods';
import { FigureCard, FigureGrid } from '../view/FigureCard';
import { RecordTable } from '../../../ui/list/RecordTable';
import { feeSums, feeTypeLabels, type FeeType, type SchoolPayment } from './schoolPayments';
import { useSchoolPayments } from './useSchoolPayments';
import { text } from '../../../ui/format/recordText';

const searchedKeys = ['studentName', 'studentNumber', 'className', 'paymentType', 'reference'] as const;

export function matchesSearch(payment: SchoolPayment, search: string): boolean {
  const needle = search.trim().toLowerCase();
  return !needle || searchedKeys.some((key) => text(payment.transaction[key]).toLowerCase().includes(needle));
}

export function FeeCollections({ orgId }: { orgId: string }) {
  const { payments, loading } = useSchoolPayments(orgId);
  const [search, setSearch] = useState('');
  const [feeType, setFeeType] = useState<FeeType | 'all'>('all');
  const shown = useMemo(
    () => payments.filter((payment) => (feeType === 'all' || payment.feeType === feeType) && matchesSearch(payment, search)),
    [payments, feeType, search],
  );
  const sums = feeSums(payments);

  return (
    <Stack spacing={2}>
      <div>
        <Typography variant="h6" component="h3" fontWeight={700}>Fee collections ledger</Typography>
        <Typography variant="body2" color="text.secondary">Every school payment recorded through Cashier — tuition, transport, and uniform.</Typography>
      </div>
      <FigureGrid loading={loading}>
        <FigureCard label="Tuition" value={formatSignedUsd(sums.tuition)} />
        <FigureCard label="Transport" value={formatSignedUsd(sums.transport)} />
        <FigureCard label="Uniform" value={formatSignedUsd(sums.uniform)} />
        <FigureCard label="Total collected" value={formatSignedUsd(sums.total)} />
      </FigureGrid>
      <Stack direction={{ xs: 'column', sm: 'row' }} gap={1.5}>
        <TextField
          size="small"
          placeholder="Search student, class, reference…"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          slotProps={{ input: { startAdornment: <InputAdornment position="start"><SearchOutlined fontSize="small" /></InputAdornment> } }}
          sx={{ minWidth: 260 }}
        />
        <TextField select size="small" label="Fee type" value={feeType} onChange={(event) => setFeeType(event.target.value as FeeType | 'all')} sx={{ minWidth: 160 }}>
          <MenuItem value="all">All types</MenuItem>
          {(Object.keys(feeTypeLabels) as FeeType[]).map((type) => <MenuItem key={type} value={type}>{feeTypeLabels[type]}</MenuItem>)}
        </TextField>
      </Stack>
      <RecordTable<SchoolPayment> paged
        label="Fee collections"
        rows={shown}
        resetKey={`${search}|${feeType}`}
        loading={loading}
        rowKey={(row, i) => text(row.transaction._id) || String(i)}
        emptyText="No school collections found"
        columns={[
          { label: 'Date', cell: (row) => (row.date ? shortDateText(row.date.toISOString()) : '—') },
          {
            label: 'Student',
            cell: (row) => (
              <>
                {text(row.transaction.studentName) || 'Walk-in'}
                <Typography variant="caption" display="block" color="text.secondary">{text(row.transaction.studentNumber)}</Typography>
              </>
            ),
          },
          { label: 'Class', cell: (row) => text(row.transaction.className) || '—' },
          { label: 'Fee type', cell: (row) => text(row.transaction.paymentType) || feeTypeLabels[row.feeType] },
          { label: 'Term', cell: (row) => text(row.transaction.schoolTermLabel) || '—' },
          { label: 'Reference', cell: (row) => text(row.transaction.reference) || '—' },
          {
            label: 'Amount',
            align: 'right',
            cell: (row) => <Typography variant="body2" color={row.amount < 0 ? 'error' : undefined}>{formatSignedUsd(row.amount)}</Typography>,
          },
        ]}
      />
    </Stack>
  );
}
