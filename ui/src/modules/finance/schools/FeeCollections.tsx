// "Fee collections ledger": every school payment taken at the cash office,
// newest first, with search and a fee-type filter. Payments that could not be
// read show as dashes and the failure's text, never as nothing collected.
import { Stack, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { FigureCard, FigureGrid } from '../../../ui/page/FigureCard';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RecordTable } from '../../../ui/list/RecordTable';
import { feeSums, feeTypeLabels, type FeeType, type SchoolPayment } from './schoolPayments';
import { useSchoolPayments } from './useSchoolPayments';
import { matchesSearch, text } from '../../../ui/format/recordText';
import { useDateFormat } from '../../dates/DateFormatProvider';

const searchedKeys = ['studentName', 'studentNumber', 'className', 'paymentType', 'reference'] as const;
const feeTypeOptions = (Object.keys(feeTypeLabels) as FeeType[]).map((type) => [type, feeTypeLabels[type]] as const);

export function FeeCollections({ orgId }: { orgId: string }) {
  const { formatDate } = useDateFormat();
  const money = useSchoolMoney();
  const { payments, loading, failed, error } = useSchoolPayments(orgId, { shown: 'inline' });
  const [search, setSearch] = useState('');
  const [feeType, setFeeType] = useState<FeeType | 'all'>('all');
  const shown = useMemo(
    () => payments.filter((payment) => (feeType === 'all' || payment.feeType === feeType) && matchesSearch(search, searchedKeys.map((key) => payment.transaction[key]))),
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
        <FigureCard label="Tuition" value={failed ? '—' : money(sums.tuition)} />
        <FigureCard label="Transport" value={failed ? '—' : money(sums.transport)} />
        <FigureCard label="Uniform" value={failed ? '—' : money(sums.uniform)} />
        <FigureCard label="Total collected" value={failed ? '—' : money(sums.total)} />
      </FigureGrid>
      <ListToolbar placeholder="Search student, class, reference…" search={search} onSearch={setSearch}>
        <FilterSelect label="Fee type" allLabel="All types" value={feeType} options={feeTypeOptions} onChange={(value) => setFeeType(value as FeeType | 'all')} />
      </ListToolbar>
      <RecordTable<SchoolPayment> paged
        label="Fee collections"
        rows={shown}
        resetKey={`${search}|${feeType}`}
        loading={loading}
        failed={failed}
        failedText={error ?? undefined}
        rowKey={(row, i) => text(row.transaction._id) || String(i)}
        emptyText="No school collections found"
        columns={[
          { label: 'Date', cell: (row) => formatDate(row.date) },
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
            cell: (row) => <Typography variant="body2" color={row.amount < 0 ? 'error' : undefined}>{money(row.amount)}</Typography>,
          },
        ]}
      />
    </Stack>
  );
}
