// /finance: the mode switch, each mode's tab row (each mode remembers its own
// tab), the figures above the tabs and the view of the chosen tab.
import { Alert, ToggleButton, ToggleButtonGroup, Typography } from '@mui/material';
import { useState, type ReactNode } from 'react';
import { useDataChanges } from '../../../ui/data/DataChanges';
import { readFailure } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { FormFailure } from '../../../ui/feedback/FormFailure';
import { backfillLedger } from '../../accounting/api';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { useReportingMoney } from '../../currencies/useReportingMoney';
import { ModulePageShell, type StatCardEntry } from '../../../ui/page/ModulePageShell';
import { financeModes, firstTabs, ledgerTabs, opsTabs, schoolsTabs, type FinanceMode, type FinanceTab, type ModeTabs } from './financeTabs';
import { OpsGlBand } from './OpsGlBand';
import { useOpsHeader, useSchoolsHeader } from './useHeaderFigures';
import { FinanceTabView } from './FinanceTabView';

export interface FinanceWorkspaceProps {
  /** The signed-in user's organisation; without one nothing is loaded. */
  orgId: string | undefined;
}

interface FrameProps {
  orgId: string;
  mode: FinanceMode;
  modeSwitch: ReactNode;
  tab: string;
  onTab: (tab: string) => void;
}

const tabsOf: Record<FinanceMode, readonly FinanceTab<string>[]> = { ops: opsTabs, ledger: ledgerTabs, schools: schoolsTabs };

interface FrameContent {
  statCards: StatCardEntry[];
  /** True until the figures above the tabs arrive. */
  figuresLoading: boolean;
  /** The figures' failed read: every card shows "—" with this text. */
  figuresFailed?: string | null;
  band?: ReactNode;
  children: ReactNode;
}

function Frame({ mode, modeSwitch, tab, onTab, statCards, figuresLoading, figuresFailed = null, band, children }: Omit<FrameProps, 'orgId'> & FrameContent) {
  const tabs = tabsOf[mode];
  const description = tabs.find((entry) => entry.id === tab)?.description;
  return (
    <ModulePageShell<string>
      overline="Finance"
      title="Finance"
      subtitle="Cashflow, receivables, budgets, expenses and the general ledger of your organisation."
      heroChips={modeSwitch}
      statCards={statCards}
      figuresLoading={figuresLoading}
      figuresFailed={figuresFailed}
      alertSlot={band}
      tabs={tabs.map(({ id, label }) => ({ id, label }))}
      tabIndex={tab}
      onTabChange={onTab}
    >
      {description && <Typography variant="overline" color="text.secondary" component="p" sx={{ mb: 1 }}>{description}</Typography>}
      {children}
    </ModulePageShell>
  );
}

function OpsLedgerFrame(props: FrameProps) {
  const { orgId } = props;
  const { summary, band: bandFigures } = useOpsHeader(orgId);
  const figures = summary.data;
  const money = useReportingMoney();
  const currency = figures?.reportingCurrency;
  // A finished sync reports a change, so every view on the page reloads, the
  // band and the ledger's views alike; Refresh asks for the same.
  const sync = useCommandAction(() => backfillLedger(orgId), { shown: 'notify', success: 'Operations synced to the general ledger' });
  const { reportChange } = useDataChanges();
  // The ledger mode keeps the month's operations figures above its own views.
  const statCards: StatCardEntry[] = [
    { label: 'Revenue (MTD)', value: money(figures?.totalRevenue, currency) },
    { label: 'Expenses (MTD)', value: money(figures?.totalExpenses, currency) },
    { label: 'Net income', value: money(figures?.netIncome, currency), pulse: (figures?.netIncome ?? 0) < 0 },
    { label: 'Overdue invoices', value: figures?.overdueInvoices ?? 0, pulse: (figures?.overdueInvoices ?? 0) > 0 },
  ];
  // A band that could not be read shows no figures, not the last ones it read.
  const net = bandFigures.error === null ? bandFigures.data : undefined;
  const band = (
    <OpsGlBand
      opsNet={net?.opsNet}
      glNet={net?.glNet}
      notPosted={net?.notPosted}
      busy={sync.pending}
      onSync={() => void sync.run()}
      onRefresh={reportChange}
    />
  );
  return (
    <Frame {...props} statCards={statCards} figuresLoading={summary.loading} figuresFailed={readFailure(summary)} band={band}>
      <FinanceTabView orgId={orgId} mode={props.mode} tab={props.tab} />
    </Frame>
  );
}

function SchoolsFrame(props: FrameProps) {
  const { sums, paymentsFailure, outstanding, loading } = useSchoolsHeader(props.orgId);
  // The school's figures are kept in its own currency, the fees' currency;
  // the term's payments that could not be read show "—" with the read's text.
  const money = useSchoolMoney();
  const received = (sum: number) => (paymentsFailure ? '—' : money(sum));
  const statCards: StatCardEntry[] = [
    { label: 'Fees received (term)', value: received(sums.total) },
    { label: 'Tuition', value: received(sums.tuition) },
    { label: 'Transport', value: received(sums.transport) },
    { label: 'Outstanding', value: outstanding === undefined ? '—' : money(outstanding), pulse: (outstanding ?? 0) > 0 },
  ];
  return (
    <Frame {...props} statCards={statCards} figuresLoading={loading} band={<FormFailure text={paymentsFailure} />}>
      <FinanceTabView orgId={props.orgId} mode="schools" tab={props.tab} />
    </Frame>
  );
}

export function FinanceWorkspace({ orgId }: FinanceWorkspaceProps) {
  const [mode, setMode] = useState<FinanceMode>('ops');
  const [tabs, setTabs] = useState<ModeTabs>(firstTabs);
  if (!orgId) return <Alert severity="info">Link your account to an organisation to see its finances.</Alert>;

  const modeSwitch = (
    <ToggleButtonGroup size="small" exclusive value={mode} onChange={(_, next: FinanceMode | null) => next && setMode(next)} aria-label="Finance mode">
      {financeModes.map(({ id, label }) => <ToggleButton key={id} value={id} sx={{ textTransform: 'none', px: 1.5 }}>{label}</ToggleButton>)}
    </ToggleButtonGroup>
  );
  const frame: FrameProps = {
    orgId, mode, modeSwitch, tab: tabs[mode],
    onTab: (tab) => setTabs((current) => ({ ...current, [mode]: tab })),
  };
  return mode === 'schools' ? <SchoolsFrame {...frame} /> : <OpsLedgerFrame {...frame} />;
}
