// The compliance checks tab and the payroll filings tab.
import { Box, Chip, LinearProgress, Paper, Stack, Typography, type ChipProps } from '@mui/material';
import type { CheckStatus, ComplianceCheck, PayrollFilingSummary } from './auditCompliance';
import { formatUsd } from '../../ui/format/money';
import { useDateFormat } from '../dates/DateFormatProvider';

// A check's status as a word a user reads, in the theme's colour of its tone.
const statusChips: Record<CheckStatus, { label: string; color: ChipProps['color'] }> = {
  pass: { label: 'Passed', color: 'success' },
  warn: { label: 'Warning', color: 'warning' },
  fail: { label: 'Failed', color: 'error' },
  pending: { label: 'Pending', color: 'default' },
};

export function ComplianceList({ checks }: { checks: ComplianceCheck[] }) {
  return (
    <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: 'minmax(0, 1fr)', md: 'repeat(2, minmax(0, 1fr))' } }}>
      {checks.map((c) => (
        <Paper key={c.id} variant="outlined" sx={{ p: 2, borderRadius: 3 }}>
          <Stack direction="row" justifyContent="space-between" alignItems="center">
            <Box>
              <Typography fontWeight={700}>{c.title}</Typography>
              <Typography variant="caption" color="text.secondary">
                {c.domain}
              </Typography>
            </Box>
            <Chip size="small" label={statusChips[c.status].label} color={statusChips[c.status].color} />
          </Stack>
          <Typography variant="body2" sx={{ mt: 1 }}>
            {c.detail}
          </Typography>
          {c.recommendation && (
            <Box sx={{ mt: 1, p: 1, borderRadius: 2, bgcolor: 'action.hover' }}>
              <Typography variant="caption" fontWeight={700}>
                Recommended action
              </Typography>
              <Typography variant="body2">{c.recommendation}</Typography>
            </Box>
          )}
          <Stack direction="row" spacing={1} alignItems="center" sx={{ mt: 1 }}>
            <LinearProgress aria-label={`${c.title}: score`} variant="determinate" value={c.score} sx={{ flex: 1 }} />
            <Typography variant="caption">{c.score}%</Typography>
          </Stack>
        </Paper>
      ))}
    </Box>
  );
}

export function PayrollFilings({ filings }: { filings: PayrollFilingSummary[] }) {
  const { formatDate } = useDateFormat();
  if (filings.length === 0) {
    return (
      <Box>
        <Typography fontWeight={700}>No payroll filings on record</Typography>
        <Typography variant="body2" color="text.secondary">
          Process payroll in Finance → Payroll to build a verifiable compensation trail for audits.
        </Typography>
      </Box>
    );
  }
  return (
    <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: 'minmax(0, 1fr)', md: 'repeat(2, minmax(0, 1fr))' } }}>
      {filings.map((f) => (
        <Paper key={f.id} variant="outlined" sx={{ p: 2, borderRadius: 3 }}>
          <Stack direction="row" justifyContent="space-between">
            <Box>
              <Typography variant="caption" color="text.secondary">
                Pay period
              </Typography>
              <Typography fontWeight={700}>{f.period}</Typography>
            </Box>
            <Chip size="small" color="success" label="On file" />
          </Stack>
          <Stack direction="row" spacing={3} sx={{ mt: 1 }}>
            <Box>
              <Typography variant="caption">Records</Typography>
              <Typography>{f.recordCount}</Typography>
            </Box>
            <Box>
              <Typography variant="caption">Net disbursed</Typography>
              <Typography>{formatUsd(Math.abs(f.totalNet))}</Typography>
            </Box>
            <Box>
              <Typography variant="caption">Tax withheld</Typography>
              <Typography>{formatUsd(Math.abs(f.totalTax))}</Typography>
            </Box>
          </Stack>
          {f.lastUpdated && (
            <Typography variant="caption" color="text.secondary">
              Last updated {formatDate(f.lastUpdated)}
            </Typography>
          )}
        </Paper>
      ))}
    </Box>
  );
}
