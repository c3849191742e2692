// The fee office: heading with the present term, the four figures, the tabs
// and the search and status filter. The seven reads run on every load; each
// keeps its last answer when a later one fails.
import { Button, Link } from '@mui/material';
import { useMemo, useState } from 'react';
import { Link as RouterLink } from 'react-router';
import { schoolGetCurrentAcademicTerm, type JsonObject } from '../../../api/commands.generated';
import { getClasses, getStudents, getStudentsWithBalances } from '../../school/api';
import { EducationLevelSwitcher } from '../../school/level/EducationLevelSwitcher';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { readFailure, useCommand, type CommandView } from '../../../ui/data/useCommand';
import { useSchoolMoney } from '../../currencies/useSchoolMoney';
import { ModulePageShell } from '../../../ui/page/ModulePageShell';
import type { ModuleTab } from '../../../ui/page/ModuleTabs';
import { getFeeInvoices, getFeeStats, getFeeStructures, getScholarships } from '../api';
import { debtorRows } from '../debtorRows';
import { ofLevel, ofLevelOrNone } from '../../school/level/educationLevels';
import { rowsOf } from '../../../ui/format/recordText';
import { finiteOr0 } from '../../../ui/format/numbers';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { currentTermLabel } from '../termLabel';
import { DebtorsTable } from './DebtorsTable';
import { InvoicesTab } from './InvoicesTab';
import { ScholarshipsTab } from './ScholarshipsTab';
import { StructuresTab } from './StructuresTab';

export type FeeTabId = 'structures' | 'invoices' | 'scholarships' | 'debtors';

const tabs: ModuleTab<FeeTabId>[] = [
  { id: 'structures', label: 'Structures' },
  { id: 'invoices', label: 'Invoices' },
  { id: 'scholarships', label: 'Scholarships' },
  { id: 'debtors', label: 'Debtors' },
];

const statuses = (...values: string[]) => values.map((value) => [value, value] as const);
const statusOptions: Partial<Record<FeeTabId, readonly (readonly [string, string])[]>> = {
  invoices: statuses('pending', 'partial', 'paid', 'overdue', 'cancelled'),
  scholarships: statuses('active', 'expired', 'revoked'),
};
const addLabels: Partial<Record<FeeTabId, string>> = { structures: 'Add fee type', invoices: 'New invoice', scholarships: 'Add scholarship' };

/** A read as a tab's table takes it: its rows, whether it is still loading and whether it failed. */
const listOf = (view: CommandView<unknown>) => ({ rows: rowsOf(view.data), loading: view.loading, failed: view.error !== null });

export function FeesMainView() {
  const { activeLevel, settings } = useSchoolLevel();
  const money = useSchoolMoney();
  // The program's current term, as the till, receipts and invoices name it;
  // the calendar's own reading only until that answer comes.
  const programTerm = useCommand(() => schoolGetCurrentAcademicTerm(), [settings], { shown: 'inline' });
  const termLabel = useMemo(() => programTerm.data?.label || currentTermLabel(settings), [programTerm.data, settings]);
  const [tab, setTab] = useState<FeeTabId>('structures');
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState('all');
  // Bumped by the add button; the open tab opens its dialog for a new record.
  const [addRequest, setAddRequest] = useState(0);
  const statusFilter: JsonObject = status === 'all' ? {} : { status };

  const stats = useCommand(() => getFeeStats(), [], { shown: 'inline' });
  const structures = useCommand(() => getFeeStructures({ educationLevel: activeLevel }), [activeLevel]);
  const invoices = useCommand(() => getFeeInvoices(statusFilter), [activeLevel, status]);
  const scholarships = useCommand(() => getScholarships(statusFilter), [activeLevel, status]);
  const classes = useCommand(() => getClasses(undefined, activeLevel), [activeLevel]);
  const students = useCommand(() => getStudents(undefined, 'active'), [activeLevel]);
  const balances = useCommand(() => getStudentsWithBalances(), []);

  const figures = stats.data ?? {};
  const studentsOfLevel = ofLevel(rowsOf(students.data), activeLevel);

  const changeTab = (next: FeeTabId) => {
    setTab(next);
    setSearch('');
    setStatus('all');
  };

  const subtitle = (
    <>
      {`Fee catalogue, student invoices, scholarships, and debtors for ${termLabel}. Collect payments in the `}
      <Link component={RouterLink} to="/cashier">cash office</Link>.
    </>
  );

  const addLabel = addLabels[tab];
  const options = statusOptions[tab];

  return (
    <ModulePageShell
      overline="Finance"
      title="Fee management"
      subtitle={subtitle}
      heroChips={(
        <>
          <EducationLevelSwitcher compact />
          {addLabel && <Button variant="contained" onClick={() => setAddRequest((n) => n + 1)}>{addLabel}</Button>}
        </>
      )}
      statCards={[
        // The invoices are kept in the school's currency, and so are their sums.
        { label: 'Outstanding', value: money(figures.outstanding) },
        { label: 'Collected', value: money(figures.collected) },
        { label: 'Invoices', value: finiteOr0(figures.invoices) },
        { label: 'Scholarships', value: finiteOr0(figures.activeScholarships) },
      ]}
      figuresLoading={stats.loading}
      // Figures that could not be read are shown as none, never as $0.00 owed.
      figuresFailed={readFailure(stats)}
      tabs={tabs}
      tabIndex={tab}
      onTabChange={changeTab}
    >
      <ListToolbar placeholder="Search…" search={search} onSearch={setSearch}>
        {options && <FilterSelect label="Status" allLabel="All" value={status} options={options} onChange={setStatus} />}
      </ListToolbar>
      {tab === 'structures' && (
        <StructuresTab {...listOf(structures)} classes={ofLevel(rowsOf(classes.data), activeLevel)} search={search} termLabel={termLabel} addRequest={addRequest} />
      )}
      {tab === 'invoices' && (
        <InvoicesTab
          {...listOf(invoices)}
          rows={ofLevelOrNone(rowsOf(invoices.data), activeLevel)}
          structures={rowsOf(structures.data)}
          students={studentsOfLevel}
          search={search}
          termLabel={termLabel}
          addRequest={addRequest}
        />
      )}
      {tab === 'scholarships' && (
        <ScholarshipsTab {...listOf(scholarships)} rows={ofLevelOrNone(rowsOf(scholarships.data), activeLevel)} students={studentsOfLevel} search={search} addRequest={addRequest} />
      )}
      {tab === 'debtors' && <DebtorsTable {...listOf(balances)} rows={debtorRows(rowsOf(balances.data))} search={search} />}
    </ModulePageShell>
  );
}
