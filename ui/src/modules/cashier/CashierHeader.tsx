// The register's header: the greeting with the clock, Refresh and "Create
// transaction", the four figures of the payments in view and their
// breakdowns by category and by payment type, in the reporting currency.
import { Box, Button, LinearProgress, Paper, Stack, Typography } from '@mui/material';
import { useEffect, useState } from 'react';
import { FormFailure } from '../../ui/feedback/FormFailure';
import { useCurrency } from '../currencies/CurrencyProvider';
import { breakdown, tillFigures, type Convert, type Transaction } from './cashierFigures';

export interface CashierHeaderProps {
  name: string;
  view: Transaction[];
  convert: Convert;
  /** The text of the payments' failed read: the figures show "—" and the text, never zeros. */
  failed?: string | null;
  onRefresh: () => void;
  onCreate: () => void;
}

function useClock() {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 1000);
    return () => clearInterval(timer);
  }, []);
  return now;
}

export function CashierHeader({ name, view, convert, failed = null, onRefresh, onCreate }: CashierHeaderProps) {
  const { formatMoney, reportingCurrency } = useCurrency();
  const now = useClock();
  const figures = tillFigures(view, convert);
  const money = (value: number) => (failed ? '—' : formatMoney(value, reportingCurrency));
  return (
    <Paper variant="outlined" sx={{ p: 3, borderRadius: 4, mb: 2 }}>
      <Stack direction={{ xs: 'column', md: 'row' }} justifyContent="space-between" spacing={2}>
        <Box>
          <Typography variant="h5" fontWeight={800}>Cashier register</Typography>
          <Typography color="text.secondary">{`Hello, ${name} · ${now.toLocaleTimeString()}${failed ? '' : ` · ${view.length} payments in view`}`}</Typography>
        </Box>
        <Stack direction="row" spacing={1}>
          <Button variant="outlined" title="Refresh" onClick={onRefresh}>Refresh</Button>
          <Button variant="contained" onClick={onCreate}>Create transaction</Button>
        </Stack>
      </Stack>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2} sx={{ mt: 2 }}>
        {[
          ['Net collected', money(figures.net), 'After refunds & withdrawals'],
          ['Money in', money(figures.moneyIn), 'Sales & deposits'],
          ['Money out', money(figures.moneyOut), 'Refunds & withdrawals'],
          ['Transactions', failed ? '—' : String(figures.count), failed ? 'Could not be read' : figures.count > 0 ? `Avg ${money(figures.average)}` : 'None yet'],
        ].map(([label, value, sub]) => (
          <Paper key={label} variant="outlined" sx={{ p: 1.5, flex: 1, borderRadius: 3 }}>
            <Typography variant="caption" color="text.secondary">{label}</Typography>
            <Typography variant="h6" fontWeight={800}>{value}</Typography>
            <Typography variant="caption">{sub}</Typography>
          </Paper>
        ))}
      </Stack>
      <FormFailure text={failed} sx={{ mt: 2 }} />
      <Stack direction={{ xs: 'column', md: 'row' }} spacing={2} sx={{ mt: 2 }}>
        {([['By category', 'accountCategory'], ['By payment type', 'paymentType']] as const).map(([title, key]) => {
          const entries = breakdown(view, key, convert);
          if (entries.length === 0) return null;
          const largest = Math.max(1, ...entries.map((entry) => Math.abs(entry.value)));
          return (
            <Paper key={key} variant="outlined" sx={{ p: 1.5, flex: 1, borderRadius: 3 }}>
              <Typography variant="subtitle2">{title}</Typography>
              {entries.map((entry) => (
                <Box key={entry.name} sx={{ mt: 0.5 }}>
                  <Stack direction="row" justifyContent="space-between">
                    <Typography variant="body2">{entry.name}</Typography>
                    <Typography variant="body2" color={entry.value < 0 ? 'error' : undefined}>{formatMoney(entry.value, reportingCurrency)}</Typography>
                  </Stack>
                  <LinearProgress aria-label={`${title}: ${entry.name}`} variant="determinate" value={(Math.abs(entry.value) / largest) * 100} />
                </Box>
              ))}
            </Paper>
          );
        })}
      </Stack>
    </Paper>
  );
}
