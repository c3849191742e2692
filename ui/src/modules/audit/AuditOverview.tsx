// The overview tab: 14-day activity, compliance health, events by domain and
// the latest events.
import { Box, Paper, Stack, Typography, useTheme } from '@mui/material';
import { LineChart } from '@mui/x-charts/LineChart';
import { PieChart } from '@mui/x-charts/PieChart';
import { Gauge } from '@mui/x-charts/Gauge';
import type { AuditDashboardData } from './auditDashboard';
import { SEVERITY_COLORS, SOURCE_LABELS } from './auditEvents';
import { useDateFormat } from '../dates/DateFormatProvider';

function Panel({ title, caption, children }: { title: string; caption?: string; children: React.ReactNode }) {
  return (
    <Paper variant="outlined" sx={{ p: 2, borderRadius: 3 }}>
      <Typography fontWeight={700}>{title}</Typography>
      {caption && (
        <Typography variant="body2" color="text.secondary">
          {caption}
        </Typography>
      )}
      <Box sx={{ mt: 1 }}>{children}</Box>
    </Paper>
  );
}

export function AuditOverview({ data }: { data: AuditDashboardData }) {
  const { formatDateTime } = useDateFormat();
  const theme = useTheme();
  const score = data.stats.complianceScore;
  const gaugeColor = score >= 80 ? theme.palette.success.main : score >= 55 ? theme.palette.warning.main : theme.palette.error.main;
  const ringColors = [
    theme.palette.primary.main,
    theme.palette.secondary.main,
    theme.palette.success.main,
    theme.palette.warning.main,
    theme.palette.info.main,
    '#7e57c2',
  ];
  const issues = data.compliance.filter((c) => c.status === 'warn' || c.status === 'fail');
  // A column's least width is 0, not its content's: a chart drawn for a
  // wider window would otherwise hold the column, and the page, at its width.
  return (
    <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: 'minmax(0, 1fr)', md: 'minmax(0, 2fr) minmax(0, 1fr)' } }}>
      <Panel title="Activity pulse — last 14 days" caption="Combined events from audit logs, inventory, payroll, and finance.">
        <LineChart
          height={240}
          xAxis={[{ scaleType: 'point', data: data.activityByDay.map((d) => d.label) }]}
          yAxis={[{ tickMinStep: 1 }]}
          series={[{ data: data.activityByDay.map((d) => d.count), label: 'Events', area: true, showMark: false }]}
        />
      </Panel>
      <Panel title="Compliance health">
        <Stack alignItems="center">
          <Gauge
            width={160}
            height={160}
            value={score}
            innerRadius="75%"
            text={`${score}%`}
            sx={{ '& .MuiGauge-valueArc': { fill: gaugeColor } }}
          />
          <Typography variant="caption" color="text.secondary">
            health
          </Typography>
          <Typography variant="body2" sx={{ mt: 1 }}>
            {data.stats.openIssues === 0
              ? 'All checks passing — no open governance issues.'
              : `${data.stats.openIssues} item(s) need attention.`}
          </Typography>
          {issues.slice(0, 2).map((c) => (
            <Box key={c.id} sx={{ mt: 1, width: '100%' }}>
              <Typography variant="body2" fontWeight={600}>
                {c.title}
              </Typography>
              <Typography variant="caption" color="text.secondary">
                {c.detail}
              </Typography>
            </Box>
          ))}
        </Stack>
      </Panel>
      <Panel title="Events by domain">
        {data.categoryBreakdown.length === 0 ? (
          <Typography variant="body2" color="text.secondary">
            No categorized activity yet.
          </Typography>
        ) : (
          <>
            <PieChart
              height={200}
              hideLegend
              series={[
                {
                  innerRadius: 50,
                  data: data.categoryBreakdown.map((c, i) => ({
                    id: c.category,
                    value: c.count,
                    label: c.category,
                    color: ringColors[i % ringColors.length],
                  })),
                },
              ]}
            />
            {data.categoryBreakdown.slice(0, 5).map((c, i) => (
              <Stack key={c.category} direction="row" spacing={1} alignItems="center">
                <Box sx={{ width: 10, height: 10, borderRadius: '50%', bgcolor: ringColors[i % ringColors.length] }} />
                <Typography variant="body2" sx={{ flex: 1 }}>
                  {c.category}
                </Typography>
                <Typography variant="body2">{c.count}</Typography>
              </Stack>
            ))}
          </>
        )}
      </Panel>
      <Panel title="Recent activity">
        {data.events.length === 0 ? (
          <Typography variant="body2" color="text.secondary">
            Activity will appear here as your team works across modules.
          </Typography>
        ) : (
          <Stack spacing={1}>
            {data.events.slice(0, 8).map((e) => (
              <Stack key={e.id} direction="row" spacing={1} alignItems="flex-start">
                <Box sx={{ mt: 0.8, width: 8, height: 8, borderRadius: '50%', bgcolor: SEVERITY_COLORS[e.severity], flexShrink: 0 }} />
                <Box sx={{ minWidth: 0 }}>
                  <Typography variant="body2" fontWeight={600}>
                    {e.action} · {SOURCE_LABELS[e.source]} · {e.severity}
                  </Typography>
                  <Typography variant="caption" color="text.secondary">
                    {formatDateTime(e.timestamp)} · {e.actor}
                  </Typography>
                  <Typography variant="body2" noWrap>
                    {e.summary}
                  </Typography>
                </Box>
              </Stack>
            ))}
          </Stack>
        )}
      </Panel>
    </Box>
  );
}
