import Refresh from '@mui/icons-material/Refresh';
import { Box, Button, CircularProgress, FormControl, InputLabel, MenuItem, Select, Stack, Tab, Tabs, Typography } from '@mui/material';
import { useRef, useState } from 'react';
import { downloadCsv } from '../../../ui/download/downloadCsv';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import {
  admissionRows, attendanceBreakdown, csvHeadings, feeRows, periodChoices, periodLabel, reportFileName, reportTabs, trendCsvRows, trendPoints,
} from '../reportFigures';
import { saveElementAsPdf } from './exportPdf';
import { SidePanel } from './SidePanel';
import { SummaryCards } from './SummaryCards';
import { TrendPanel } from './TrendPanel';
import { useReportsData } from './useReportsData';
import type { Row } from '../../../api/answers';

export function ReportsView() {
  const [range, setRange] = useState<string>('30d');
  const [tab, setTab] = useState(0);
  const { data, loading, error, reload } = useReportsData(range);
  const { notify } = useFeedback();
  const exportArea = useRef<HTMLDivElement>(null);
  const loose = (data ?? undefined) as Row | undefined;
  const points = trendPoints(loose);
  const periodText = periodLabel(range);
  const tabName = reportTabs[tab];

  const exportCsv = () => {
    if (points.length === 0) return;
    const result = downloadCsv(reportFileName(range, 'csv'), csvHeadings, trendCsvRows(points));
    if (!result.success) notify('error', result.error);
  };
  const exportPdf = async () => {
    if (!exportArea.current) return;
    try {
      await saveElementAsPdf(exportArea.current, reportFileName(range, 'pdf'));
    } catch (reason) {
      notify('error', reason instanceof Error && reason.message ? reason.message : 'PDF export failed');
    }
  };

  return (
    <Box sx={{ p: { xs: 2, md: 3 } }}>
      <Stack direction={{ xs: 'column', sm: 'row' }} justifyContent="space-between" alignItems={{ sm: 'center' }} spacing={2} sx={{ mb: 3 }}>
        <Box>
          <Typography variant="h4" fontWeight={700}>Reports</Typography>
          <Typography color="text.secondary">Live school enrolment, fees, attendance, and admissions for your organisation.</Typography>
        </Box>
        <Stack direction="row" spacing={1} alignItems="center">
          <FormControl size="small" sx={{ minWidth: 160 }}>
            <InputLabel id="reports-period">Period</InputLabel>
            <Select labelId="reports-period" label="Period" value={range} onChange={(event) => setRange(event.target.value)}>
              {periodChoices.map((choice) => <MenuItem key={choice.value} value={choice.value}>{choice.label}</MenuItem>)}
            </Select>
          </FormControl>
          <Button variant="outlined" size="small" onClick={reload} disabled={loading}
            startIcon={loading ? <CircularProgress size={16} /> : <Refresh />}>
            Refresh
          </Button>
        </Stack>
      </Stack>

      {error && (
        <Box role="alert" sx={{ border: 1, borderColor: 'error.main', borderRadius: 1, p: 2, mb: 2, color: 'error.main' }}>{error}</Box>
      )}

      {loading && !data ? (
        <Stack alignItems="center" sx={{ py: 8 }}><CircularProgress /></Stack>
      ) : (
        <>
          <SummaryCards data={data} range={range} />
          <Tabs value={tab} onChange={(_, value: number) => setTab(value)} variant="scrollable" sx={{ my: 2 }}>
            {reportTabs.map((name) => <Tab key={name} label={name} />)}
          </Tabs>
          <Box ref={exportArea} data-testid="report-export-area" sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: '1fr', lg: '2fr 1fr' } }}>
            <TrendPanel tab={tabName} points={points} periodText={periodText} onExportCsv={exportCsv} onExportPdf={() => void exportPdf()} failure={data ? null : error} />
            <SidePanel tab={tabName} fees={feeRows(loose)} admissions={admissionRows(loose)} attendance={attendanceBreakdown(loose)} periodText={periodText} failure={data ? null : error} />
          </Box>
        </>
      )}
    </Box>
  );
}
