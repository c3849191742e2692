// The general-ledger views of /finance: the finance frame chooses the tab,
// these views load the ledger once for all tabs and reload after each change
// reported on the page (a reconciliation, a settings save, a sync).
import { useCommand } from '../../ui/data/useCommand';
import { ChartView } from './ChartView';
import { JournalView } from './JournalView';
import { LedgerSettingsView } from './LedgerSettingsView';
import { loadChart, loadJournal, loadLedgerSettings, loadStatements, loadTrialBalance } from './ledgerLoads';
import { ReconcileView } from './ReconcileView';
import { StatementsView } from './StatementsView';

export type GeneralLedgerTab = 'statements' | 'journal' | 'accounts' | 'reconcile' | 'settings';

export interface GeneralLedgerViewsProps {
  orgId: string;
  tab: GeneralLedgerTab;
}

export function GeneralLedgerViews({ orgId, tab }: GeneralLedgerViewsProps) {
  const settings = useCommand(() => loadLedgerSettings(orgId), [orgId]);
  const statements = useCommand(() => loadStatements(orgId), [orgId]);
  const trialBalance = useCommand(() => loadTrialBalance(orgId), [orgId]);
  const journal = useCommand(() => loadJournal(orgId), [orgId]);
  const chart = useCommand(() => loadChart(orgId), [orgId]);
  const rows = trialBalance.data ?? [];

  switch (tab) {
    case 'journal': return <JournalView entries={journal.data ?? []} loading={journal.loading} />;
    case 'accounts': return <ChartView accounts={chart.data ?? []} loading={chart.loading} />;
    case 'reconcile': return <ReconcileView orgId={orgId} trialBalance={rows} />;
    case 'settings': return <LedgerSettingsView orgId={orgId} settings={settings.data} />;
    default: return <StatementsView statements={statements.data} trialBalance={rows} loading={statements.loading || trialBalance.loading} />;
  }
}
