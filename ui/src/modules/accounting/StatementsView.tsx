// The month's statements: the income statement's lines (the first 16), net
// income, the balance-sheet figures and the trial balance they come from.
import { Box, Card, CardContent, Stack, Typography } from '@mui/material';
import { formatUsd } from '../../ui/format/money';
import { FigurePlaceholder } from '../../ui/feedback/LoadingPlaceholder';
import { RecordTable } from '../../ui/list/RecordTable';
import type { LedgerStatements, TrialBalanceEntry } from './ledgerRecords';

export interface StatementsViewProps {
  statements: LedgerStatements | undefined;
  trialBalance: readonly TrialBalanceEntry[];
  loading: boolean;
}

const shownIncomeLines = 16;

/** `value` is undefined until the statements arrive. */
function Figure({ label, value }: { label: string; value: number | undefined }) {
  return (
    <Box role="group" aria-label={label}>
      <Typography variant="caption" color="text.secondary">{label}</Typography>
      <Typography variant="h6" color={value !== undefined && value < 0 ? 'error' : undefined}>
        {value === undefined ? <FigurePlaceholder label={label} width={96} /> : formatUsd(value)}
      </Typography>
    </Box>
  );
}

export function StatementsView({ statements, trialBalance, loading }: StatementsViewProps) {
  const figure = (value: number | undefined) => (loading && !statements ? undefined : value ?? 0);
  return (
    <Stack spacing={2}>
      <Stack direction={{ xs: 'column', md: 'row' }} spacing={2}>
        <Card variant="outlined" sx={{ flex: 1 }}>
          <CardContent>
            <Typography variant="subtitle1" gutterBottom>Income statement</Typography>
            <RecordTable paged
              label="Income statement"
              columns={[
                { label: 'Account', cell: (line) => `${line.code} ${line.name}` },
                { label: 'Section', cell: (line) => line.section },
                { label: 'Amount', align: 'right', cell: (line) => formatUsd(line.amount) },
              ]}
              rows={(statements?.lines ?? []).slice(0, shownIncomeLines)}
              rowKey={(line, index) => `${line.code}-${index}`}
              emptyText="No revenue or expenses posted yet"
              loading={loading}
            />
            <Box sx={{ mt: 2 }}><Figure label="Net income" value={figure(statements?.netIncome)} /></Box>
          </CardContent>
        </Card>
        <Card variant="outlined" sx={{ flex: 1 }}>
          <CardContent>
            <Typography variant="subtitle1" gutterBottom>Balance sheet</Typography>
            <Stack spacing={1}>
              <Figure label="Assets" value={figure(statements?.assets)} />
              <Figure label="Liabilities" value={figure(statements?.liabilities)} />
              <Figure label="Equity" value={figure(statements?.equity)} />
            </Stack>
          </CardContent>
        </Card>
      </Stack>
      <Card variant="outlined">
        <CardContent>
          <Typography variant="subtitle1" gutterBottom>Trial balance</Typography>
          <RecordTable paged
            stackBelow="sm"
            label="Trial balance"
            columns={[
              { label: 'Code', cell: (row) => row.code },
              { label: 'Account', cell: (row) => row.name },
              { label: 'Type', cell: (row) => row.type },
              { label: 'Debit', align: 'right', cell: (row) => formatUsd(row.debit) },
              { label: 'Credit', align: 'right', cell: (row) => formatUsd(row.credit) },
              { label: 'Balance', align: 'right', cell: (row) => formatUsd(row.balance) },
            ]}
            rows={trialBalance}
            rowKey={(row, index) => `${row.code}-${index}`}
            emptyText="No account has activity yet"
            loading={loading}
          />
        </CardContent>
      </Card>
    </Stack>
  );
}
