import FileDownloadOutlined from '@mui/icons-material/FileDownloadOutlined';
import PictureAsPdfOutlined from '@mui/icons-material/PictureAsPdfOutlined';
import { Box, Card, CardContent, IconButton, Stack, Tooltip, Typography } from '@mui/material';
import { LineChart } from '@mui/x-charts/LineChart';
import type { TrendPoint } from '../reportFigures';
import { formatCount, reportTabs } from '../reportFigures';
import { useReportingMoney } from '../../currencies/useReportingMoney';

type Series = { key: keyof Omit<TrendPoint, 'label'>; label: string; color: string; money: boolean; rightAxis?: boolean };

const seriesByTab: Record<(typeof reportTabs)[number], Series[]> = {
  Overview: [
    { key: 'fees', label: 'Fees collected', color: '#0AA775', money: true },
    { key: 'newStudents', label: 'New students', color: '#667eea', money: false, rightAxis: true },
  ],
  Fees: [{ key: 'fees', label: 'Fees collected', color: '#0AA775', money: true }],
  Attendance: [{ key: 'attendanceMarks', label: 'Attendance marks', color: '#2196f3', money: false }],
  Admissions: [{ key: 'newStudents', label: 'New students', color: '#667eea', money: false }],
};

// More than the two value axes and the margins around the drawing.
const chartMinWidth = 220;

export interface TrendPanelProps {
  tab: (typeof reportTabs)[number];
  points: TrendPoint[];
  periodText: string;
  onExportCsv: () => void;
  onExportPdf: () => void;
  /** Why the figures could not be read: said in place of the chart. */
  failure?: string | null;
}

export function TrendPanel({ tab, points, periodText, onExportCsv, onExportPdf, failure = null }: TrendPanelProps) {
  const formatMoney = useReportingMoney();
  const series = seriesByTab[tab];
  const leftMoney = series[0].money;
  const twoAxes = series.some((s) => s.rightAxis);
  return (
    <Card variant="outlined" sx={{ height: '100%' }}>
      <CardContent>
        <Stack direction="row" justifyContent="space-between" alignItems="flex-start">
          <Box>
            <Typography variant="caption" color="text.secondary">{`Trend \u00b7 ${periodText}`}</Typography>
            <Typography variant="h6" fontWeight={700}>{tab}</Typography>
          </Box>
          <Stack direction="row" spacing={0.5} data-pdf-omit="">
            <Tooltip title="Export CSV"><IconButton aria-label="Export CSV" onClick={onExportCsv}><FileDownloadOutlined /></IconButton></Tooltip>
            <Tooltip title="Export PDF"><IconButton aria-label="Export PDF" onClick={onExportPdf}><PictureAsPdfOutlined /></IconButton></Tooltip>
          </Stack>
        </Stack>
        {/* The chart measures its own box: while a page re-lays out (a window
            made narrow, the menu panel closing) that box can for a moment be
            narrower than the axes and margins, and the chart would draw with a
            negative width. The card clips the moment's overflow. */}
        <Box sx={{ minHeight: 300, mt: 1, minWidth: chartMinWidth }}>
          {points.length === 0 ? (
            <Stack sx={{ height: 300 }} alignItems="center" justifyContent="center">
              {failure === null
                ? <Typography color="text.secondary">No trend data for this period yet.</Typography>
                : <Typography color="error">{`— ${failure}`}</Typography>}
            </Stack>
          ) : (
            <LineChart
              height={300}
              dataset={points.map((point) => ({ ...point }))}
              xAxis={[{ scaleType: 'point', dataKey: 'label' }]}
              yAxis={[
                { id: 'left', valueFormatter: (v: number) => (leftMoney ? formatMoney(v) : formatCount(v)), width: 80 },
                ...(twoAxes ? [{ id: 'right', position: 'right' as const, valueFormatter: (v: number) => formatCount(v) }] : []),
              ]}
              series={series.map((s) => ({
                dataKey: s.key, label: s.label, color: s.color, area: true, curve: 'catmullRom' as const, showMark: false,
                yAxisId: s.rightAxis ? 'right' : 'left',
                valueFormatter: (v: number | null) => (v === null ? '' : s.money ? formatMoney(v) : formatCount(v)),
              }))}
              grid={{ horizontal: true }}
              slotProps={{ legend: { position: { vertical: 'bottom', horizontal: 'center' } } }}
              sx={{ '& .MuiChartsGrid-line': { stroke: 'rgba(0,0,0,0.06)' }, '& .MuiAreaElement-root': { fillOpacity: 0.1 } }}
            />
          )}
        </Box>
      </CardContent>
    </Card>
  );
}
