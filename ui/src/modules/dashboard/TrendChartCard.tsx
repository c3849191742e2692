import TrendingUp from '@mui/icons-material/TrendingUp';
import { Card, CardContent, Stack, Typography } from '@mui/material';
import { LineChart } from '@mui/x-charts/LineChart';
import { useId } from 'react';
import type { ChartRow } from './dashboardFigures';

export interface TrendChartCardProps {
  title: string;
  rows: ChartRow[];
  field: 'students' | 'collected';
  color: string;
  format?: (value: number) => string;
}

export function TrendChartCard({ title, rows, field, color, format }: TrendChartCardProps) {
  const gradientId = `trend-${useId().replace(/:/g, '')}`;
  return (
    <Card variant="outlined" sx={{ height: '100%' }}>
      <CardContent>
        <Stack direction="row" spacing={1} alignItems="center" sx={{ mb: 1 }}>
          <TrendingUp sx={{ color }} />
          <Typography variant="subtitle1" fontWeight={700}>{title}</Typography>
        </Stack>
        <LineChart
          height={220}
          dataset={rows.map((row) => ({ month: row.month, value: row[field] }))}
          xAxis={[{ scaleType: 'point', dataKey: 'month', tickLabelStyle: { fontSize: 12 } }]}
          yAxis={[{ tickLabelStyle: { fontSize: 12 } }]}
          series={[{
            dataKey: 'value', label: title, area: true, curve: 'monotoneX', color, showMark: false,
            valueFormatter: (value) => (value === null ? '' : format ? format(value) : String(value)),
          }]}
          grid={{ horizontal: true, vertical: true }}
          hideLegend
          sx={{
            '& .MuiAreaElement-root': { fill: `url(#${gradientId})` },
            '& .MuiLineElement-root': { strokeWidth: 2 },
            '& .MuiChartsGrid-line': { strokeDasharray: '3 3' },
          }}
        >
          <defs>
            <linearGradient id={gradientId} x1="0" y1="0" x2="0" y2="1">
              <stop offset="0%" stopColor={color} stopOpacity={0.3} />
              <stop offset="100%" stopColor={color} stopOpacity={0} />
            </linearGradient>
          </defs>
        </LineChart>
      </CardContent>
    </Card>
  );
}
