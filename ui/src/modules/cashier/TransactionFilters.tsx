// The register's search, type chips, CSV export and the date, category and
// payment-type filters, which "Toggle filters" shows and hides.
import { Button, Chip, Stack, TextField } from '@mui/material';
import { useState } from 'react';
import { FilterSelect } from '../../ui/list/ListToolbar';
import type { ViewFilter } from './cashierFigures';
import { addDays } from '../../ui/format/days';
import { todayUtc } from '../../ui/format/recordText';

const typeChips = [['all', 'All'], ['sale', 'Sales'], ['deposit', 'Deposits'], ['refund', 'Refunds'], ['withdrawal', 'Withdrawals']] as const;
const optionsOf = (entries: { id: string; name: string }[]) => entries.map((entry) => [entry.id, entry.name] as const);

export interface TransactionFiltersProps {
  filter: ViewFilter;
  onChange: (patch: Partial<ViewFilter>) => void;
  categories: { id: string; name: string }[];
  paymentTypes: { id: string; name: string }[];
  canExport: boolean;
  onExport: () => void;
}

export function TransactionFilters({ filter, onChange: set, categories, paymentTypes, canExport, onExport }: TransactionFiltersProps) {
  const [showFilters, setShowFilters] = useState(true);
  const today = todayUtc();
  return (
    <>
      <Stack direction={{ xs: 'column', md: 'row' }} spacing={1} alignItems={{ md: 'center' }}>
        <TextField size="small" placeholder="Search reference, type, description…" value={filter.search} onChange={(event) => set({ search: event.target.value })} sx={{ minWidth: 280 }} />
        <Stack direction="row" gap={0.5} flexWrap="wrap">
          {typeChips.map(([value, label]) => <Chip key={value} label={label} color={filter.type === value ? 'primary' : 'default'} onClick={() => set({ type: value })} />)}
        </Stack>
        <Button size="small" onClick={() => setShowFilters((shown) => !shown)}>Toggle filters</Button>
        <Button size="small" variant="outlined" disabled={!canExport} onClick={onExport}>Export CSV</Button>
      </Stack>
      {showFilters && (
        <Stack direction={{ xs: 'column', md: 'row' }} spacing={1} sx={{ mt: 1.5 }} alignItems={{ md: 'center' }}>
          <TextField size="small" type="date" label="From" value={filter.from} onChange={(event) => set({ from: event.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
          <TextField size="small" type="date" label="To" value={filter.to} onChange={(event) => set({ to: event.target.value })} slotProps={{ inputLabel: { shrink: true } }} />
          <Chip label="Today" onClick={() => set({ from: today, to: today })} />
          <Chip label="7 days" onClick={() => set({ from: todayUtc(addDays(new Date(), -7)), to: today })} />
          <Chip label="This month" onClick={() => set({ from: `${today.slice(0, 8)}01`, to: today })} />
          <Chip label="All" onClick={() => set({ from: '', to: '' })} />
          <FilterSelect label="Category" allLabel="All" value={filter.categoryId} options={optionsOf(categories)} onChange={(categoryId) => set({ categoryId })} />
          <FilterSelect label="Payment type" allLabel="All" value={filter.paymentTypeId} options={optionsOf(paymentTypes)} onChange={(paymentTypeId) => set({ paymentTypeId })} />
        </Stack>
      )}
    </>
  );
}
