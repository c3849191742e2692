// The dashboard's two charts: six months of revenue against expenses, and
// the period's expense mix.
import { Box, Typography } from '@mui/material';
import { LineChart } from '@mui/x-charts/LineChart';
import { PieChart } from '@mui/x-charts/PieChart';
import type { TrendRow } from '../records';
import type { CategoryShare } from './figures';

/** `failure`: why the trends could not be read, said as "—" and its text in place of the chart. */
export function RevenueTrendChart({ rows, format, failure = null }: { rows: readonly TrendRow[]; format: (value: number) => string; failure?: string | null }) {
  if (failure !== null) {
    return <Box sx={{ py: 6, textAlign: 'center' }}><Typography color="error">{`— ${failure}`}</Typography></Box>;
  }
  const valueFormatter = (value: number | null) => (value === null ? '' : format(value));
  return (
    <LineChart
      height={240}
      dataset={rows.map((row) => ({ month: row.month, revenue: row.revenue, expenses: row.expenses }))}
      xAxis={[{ scaleType: 'point', dataKey: 'month' }]}
      series={[
        { dataKey: 'revenue', label: 'Revenue', area: true, showMark: false, curve: 'monotoneX', valueFormatter },
        { dataKey: 'expenses', label: 'Expenses', area: true, showMark: false, curve: 'monotoneX', valueFormatter },
      ]}
      grid={{ horizontal: true }}
      sx={{ '& .MuiAreaElement-root': { fillOpacity: 0.15 } }}
    />
  );
}

export function ExpenseMixChart({ shares }: { shares: readonly CategoryShare[] }) {
  if (shares.length === 0) {
    return <Box sx={{ py: 6, textAlign: 'center' }}><Typography color="text.secondary">No expense data available</Typography></Box>;
  }
  return (
    <PieChart
      height={240}
      series={[{
        innerRadius: 40,
        data: shares.map((share) => ({ id: share.category, value: share.amount, label: `${share.category} ${share.percent}%` })),
      }]}
    />
  );
}
