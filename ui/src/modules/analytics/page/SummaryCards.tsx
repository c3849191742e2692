import CurrencyExchangeOutlined from '@mui/icons-material/CurrencyExchangeOutlined';
import EventAvailableOutlined from '@mui/icons-material/EventAvailableOutlined';
import HowToRegOutlined from '@mui/icons-material/HowToRegOutlined';
import PeopleOutlined from '@mui/icons-material/PeopleOutlined';
import SchoolOutlined from '@mui/icons-material/SchoolOutlined';
import { alpha, Box, Card, CardContent, Stack, Typography } from '@mui/material';
import type { ReactNode } from 'react';
import type { ReportsPageData } from '../../../api/commands.generated';
import { attendanceBreakdown, feeFigure, formatCount, periodLabel } from '../reportFigures';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import type { Row } from '../../../api/answers';

interface SummaryCard { caption: string; value: string; note?: string; icon: ReactNode; color: string }

// Figures that could not be read show "—" (the page says why above them), never zeros.
const unreadCard = (card: SummaryCard): SummaryCard => ({ ...card, value: '—', note: undefined });

function cards(data: ReportsPageData | null, range: string, formatMoney: (value: unknown) => string): SummaryCard[] {
  const shown = figureCards(data, range, formatMoney);
  return data ? shown : shown.map(unreadCard);
}

function figureCards(data: ReportsPageData | null, range: string, formatMoney: (value: unknown) => string): SummaryCard[] {
  const summary = (data?.summary ?? {}) as Row;
  const breakdown = attendanceBreakdown(data ?? undefined);
  return [
    { caption: 'Students', value: formatCount(summary.students), note: `${formatCount(summary.activeStudents)} active`, icon: <PeopleOutlined />, color: '#0AA775' },
    { caption: 'Fees collected', value: formatMoney(feeFigure(summary)), note: periodLabel(range), icon: <CurrencyExchangeOutlined />, color: '#2196f3' },
    { caption: 'Attendance', value: `${formatCount(summary.attendanceRate)}%`, note: `${formatCount(breakdown.present)} present`, icon: <EventAvailableOutlined />, color: '#0AA775' },
    { caption: 'Pending admissions', value: formatCount(summary.pendingAdmissions), icon: <HowToRegOutlined />, color: '#ed6c02' },
    {
      caption: 'Classes / staff', value: `${formatCount(summary.classes)} / ${formatCount(summary.staff)}`,
      note: `${formatCount(summary.openDiscipline)} open discipline`, icon: <SchoolOutlined />, color: '#667eea',
    },
  ];
}

export function SummaryCards({ data, range }: { data: ReportsPageData | null; range: string }) {
  const formatMoney = useReportingMoney();
  return (
    <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: 'repeat(2, 1fr)', sm: 'repeat(3, 1fr)', md: 'repeat(5, 1fr)' } }}>
      {cards(data, range, formatMoney).map((card) => (
        <Card key={card.caption} variant="outlined" data-testid="report-card">
          <CardContent>
            <Stack direction="row" spacing={1.5} alignItems="center">
              <Box sx={{ width: 36, height: 36, borderRadius: 1, display: 'grid', placeItems: 'center', color: card.color, bgcolor: alpha(card.color, 0.12) }}>
                {card.icon}
              </Box>
              <Typography variant="caption" color="text.secondary" sx={{ textTransform: 'uppercase', fontWeight: 600 }}>{card.caption}</Typography>
            </Stack>
            <Typography variant="h5" fontWeight={700} sx={{ mt: 1.5 }}>{card.value}</Typography>
            {card.note && <Typography variant="body2" color="text.secondary">{card.note}</Typography>}
          </CardContent>
        </Card>
      ))}
    </Box>
  );
}
