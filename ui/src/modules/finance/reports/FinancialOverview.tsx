// "Financial Overview" bars and "Profitability Analysis" of the report.
import { Box, Stack, Typography } from '@mui/material';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { profitMargin } from '../dashboard/figures';
import type { FinancialSummary } from '../records';
import { Panel } from '../../../ui/page/FigureCard';

// A bar never drops below a tenth of the block, so a small figure stays visible.
const MIN_BAR_PERCENT = 10;

export function FinancialOverview({ summary }: { summary: FinancialSummary | null }) {
  const revenue = summary?.totalRevenue ?? 0;
  const expenses = summary?.totalExpenses ?? 0;
  const net = summary?.netIncome ?? 0;
  const bars = [
    { label: 'Revenue', value: revenue, colour: 'success.main' },
    { label: 'Expenses', value: expenses, colour: 'error.main' },
    { label: 'Net Income', value: net, colour: 'primary.main' },
  ];
  const largest = Math.max(...bars.map((bar) => Math.abs(bar.value)), 0);
  const both = revenue + expenses;
  const money = useReportingMoney();
  const ratio = (part: number) => (both > 0 ? (part / both) * 100 : 0);
  return (
    <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: '1fr', md: '2fr 1fr' } }}>
      <Panel title="Financial Overview">
        <Stack direction="row" alignItems="flex-end" gap={3} sx={{ height: 180, px: 2 }}>
          {bars.map((bar) => (
            <Stack key={bar.label} alignItems="center" justifyContent="flex-end" sx={{ flex: 1, height: '100%' }}>
              <Typography variant="caption" fontWeight={700}>{money(bar.value, summary?.reportingCurrency)}</Typography>
              <Box sx={{ width: '100%', maxWidth: 64, borderRadius: 1, bgcolor: bar.colour, height: `${Math.max(MIN_BAR_PERCENT, largest > 0 ? (Math.abs(bar.value) / largest) * 80 : 0)}%` }} />
              <Typography variant="caption" color="text.secondary">{bar.label}</Typography>
            </Stack>
          ))}
        </Stack>
      </Panel>
      <Panel title="Profitability Analysis">
        <Stack spacing={1}>
          <Typography>{`Profit Margin ${profitMargin(summary).toFixed(2)}%`}</Typography>
          <Typography>{`Revenue Ratio ${ratio(revenue).toFixed(1)}%`}</Typography>
          <Typography>{`Expense Ratio ${ratio(expenses).toFixed(1)}%`}</Typography>
        </Stack>
      </Panel>
    </Box>
  );
}
