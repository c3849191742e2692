// The two chart cards the payroll and HR pages share: a doughnut of named
// values and a bar chart of labelled values, each with its empty text.
import { Paper, Stack, Typography } from '@mui/material';
import { BarChart } from '@mui/x-charts/BarChart';
import { PieChart } from '@mui/x-charts/PieChart';
import type { ReactNode } from 'react';
import { PanelPlaceholder } from '../../../ui/feedback/LoadingPlaceholder';

export interface ChartEntry { label: string; value: number }

interface ChartCardProps {
  title: string;
  empty: string | null;
  emptyAction?: ReactNode;
  /** True until the figures arrive: a placeholder stands in for the chart and the empty text. */
  loading?: boolean;
  children: ReactNode;
}

function ChartCard({ title, empty, emptyAction, loading = false, children }: ChartCardProps) {
  return (
    <Paper variant="outlined" sx={{ p: 2, borderRadius: 3, flex: 1, minWidth: 260 }}>
      <Typography variant="subtitle1" fontWeight={700} gutterBottom>{title}</Typography>
      {loading ? <PanelPlaceholder label={title} height={220} /> : empty !== null ? (
        <Stack spacing={1} alignItems="flex-start" sx={{ py: 4 }}>
          <Typography color="text.secondary">{empty}</Typography>
          {emptyAction}
        </Stack>
      ) : children}
    </Paper>
  );
}

/** Zero values are left out; with none left the empty text shows. */
export function DonutCard({ title, entries, emptyText, emptyAction, loading }: { title: string; entries: ChartEntry[]; emptyText: string; emptyAction?: ReactNode; loading?: boolean }) {
  const shown = entries.filter((entry) => entry.value > 0);
  return (
    <ChartCard title={title} empty={shown.length === 0 ? emptyText : null} emptyAction={emptyAction} loading={loading}>
      <PieChart
        height={220}
        series={[{ innerRadius: 50, paddingAngle: 1, data: shown.map((entry, id) => ({ id, value: entry.value, label: entry.label })) }]}
      />
    </ChartCard>
  );
}

export function BarsCard({ title, labels, series, emptyText, loading }: { title: string; labels: string[]; series: { label: string; data: number[] }[]; emptyText: string; loading?: boolean }) {
  return (
    <ChartCard title={title} empty={labels.length === 0 ? emptyText : null} loading={loading}>
      <BarChart height={240} xAxis={[{ scaleType: 'band', data: labels }]} series={series} />
    </ChartCard>
  );
}
