import { Alert, Box, Button, Chip, CircularProgress, IconButton, Stack, Tooltip, Typography } from '@mui/material';
import RefreshIcon from '@mui/icons-material/Refresh';
import { useMemo, useState } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { useAuthState } from '../../modules/auth/AuthProvider';
import { useCurrency } from '../../modules/currencies/CurrencyProvider';
import { recordFigureIn } from '../../modules/currencies/money';
import { loadAuditSources, type AuditSources } from '../../modules/audit/api';
import { buildAuditDashboard } from '../../modules/audit/auditDashboard';
import { AuditOverview } from '../../modules/audit/AuditOverview';
import { AuditTrail } from '../../modules/audit/AuditTrail';
import { ComplianceList, PayrollFilings } from '../../modules/audit/ComplianceAndFilings';
import { useCommand } from '../../ui/data/useCommand';
import { ModulePageShell } from '../../ui/page/ModulePageShell';
import type { Row } from '../../api/answers';

type TabId = 'overview' | 'trail' | 'compliance' | 'payroll';

/** The sources with the school they were read for, so the figures never pair one school's records with another's id. */
interface LoadedSources {
  orgId: string;
  sources: AuditSources;
}

async function loadSourcesOf(orgId: string): Promise<ApiResponse<LoadedSources>> {
  try {
    return { success: true, data: { orgId, sources: await loadAuditSources(orgId) } };
  } catch (error) {
    return { success: false, error: errorText(error, 'Unable to load audit data.') };
  }
}

/** "/audit": the organisation's activity trail and compliance checks. */
export function AuditPage() {
  const { user } = useAuthState();
  const orgId = typeof user?.publicMetadata?.companyId === 'string' ? user.publicMetadata.companyId : '';
  const [tab, setTab] = useState<TabId>('overview');
  // The failure shows in place of the dashboard, with a retry.
  const { data: loaded, loading, error: failed, reload: load } = useCommand(() => loadSourcesOf(orgId), [orgId], { shown: 'inline' });
  // The rates only change how the loaded payroll records convert, so a change
  // of them rebuilds the figures without asking for the records again. A
  // payroll record of another currency counts in the dollar filings at its own rate.
  const { rates } = useCurrency();
  const data = useMemo(() => {
    if (!loaded) return undefined;
    const inUsd = (record: Row, figure: number) => recordFigureIn(figure, record, 'USD', rates);
    return buildAuditDashboard(loaded.sources, loaded.orgId, new Date(), inUsd);
  }, [loaded, rates]);

  const stats = data?.stats;
  const shown = (value: number | string | undefined) => (value === undefined ? '—' : value);
  return (
    <ModulePageShell<TabId>
      overline="Governance & traceability"
      title="Audit & Compliance"
      subtitle="Live activity from your ERP modules, automated compliance checks, and exportable audit trails."
      heroChips={
        <>
          {stats && <Chip label={`${stats.memberCount} team members`} />}
          {stats && <Chip label={`${stats.totalEvents} total events`} />}
          <Tooltip title="Refresh data">
            <span>
              <IconButton onClick={() => void load()} disabled={loading} aria-label="Refresh data">
                <RefreshIcon />
              </IconButton>
            </span>
          </Tooltip>
        </>
      }
      statCards={[
        { label: 'Events (7d)', value: shown(stats?.eventsLast7Days) },
        { label: 'Compliance', value: stats ? `${stats.complianceScore}%` : '—', pulse: (stats?.openIssues ?? 0) > 0 },
        { label: 'High priority', value: shown(stats?.criticalCount), pulse: (stats?.criticalCount ?? 0) > 0 },
        { label: 'Audit logs', value: shown(stats?.auditLogCount) },
      ]}
      tabs={[
        { id: 'overview', label: 'Overview' },
        { id: 'trail', label: 'Activity trail', badge: stats?.totalEvents },
        { id: 'compliance', label: 'Compliance', badge: stats?.openIssues },
        { id: 'payroll', label: 'Payroll filings', badge: data?.payrollFilings.length },
      ]}
      tabIndex={tab}
      onTabChange={setTab}
    >
      {loading && !data ? (
        <Stack alignItems="center" spacing={2} sx={{ py: 6 }}>
          <CircularProgress />
          <Typography color="text.secondary">Gathering audit data across modules…</Typography>
        </Stack>
      ) : failed ? (
        <Alert
          severity="error"
          action={
            <Button color="inherit" onClick={() => void load()}>
              Retry
            </Button>
          }
        >
          {`Unable to load audit data: ${failed}`}
        </Alert>
      ) : data ? (
        <Box>
          {tab === 'overview' && <AuditOverview data={data} />}
          {tab === 'trail' && <AuditTrail events={data.events} />}
          {tab === 'compliance' && <ComplianceList checks={data.compliance} />}
          {tab === 'payroll' && <PayrollFilings filings={data.payrollFilings} />}
        </Box>
      ) : null}
    </ModulePageShell>
  );
}
