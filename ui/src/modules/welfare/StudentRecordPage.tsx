// The frame the student-record pages (discipline, health, security) share:
// the header with the level switcher, the page's buttons and figures, one
// tab, the search and filters over the list, the table and the page's dialog.
import type { ReactElement, ReactNode } from 'react';
import { FilterSelect, ListToolbar, type FilterSelectProps } from '../../ui/list/ListToolbar';
import { RecordTable, type RecordColumn } from '../../ui/list/RecordTable';
import { ModulePageShell, type StatCardEntry } from '../../ui/page/ModulePageShell';
import { text, type Row } from '../../ui/format/recordText';
import { EducationLevelSwitcher } from '../school/level/EducationLevelSwitcher';

export interface StudentRecordPageProps {
  title: string;
  subtitle: string;
  heroIcon: ReactElement;
  /** The page's buttons after the level switcher. */
  actions: ReactNode;
  statCards: StatCardEntry[];
  /** True until the figures arrive: the cards show placeholders. */
  figuresLoading: boolean;
  tab: { id: string; label: string };
  search: { placeholder: string; value: string; onChange: (text: string) => void };
  filters: readonly FilterSelectProps[];
  /** Drawn after the filters in the toolbar. */
  toolbarEnd?: ReactNode;
  columns: readonly RecordColumn<Row>[];
  /** The records of the list answer and those the search leaves. */
  rows: { all: readonly Row[]; shown: readonly Row[]; loading: boolean; failed: boolean };
  emptyText: string;
  /** The page's dialog, while open. */
  children?: ReactNode;
}

export function StudentRecordPage({
  title, subtitle, heroIcon, actions, statCards, figuresLoading, tab, search, filters, toolbarEnd, columns, rows, emptyText, children,
}: StudentRecordPageProps) {
  return (
    <ModulePageShell
      overline="Students"
      title={title}
      subtitle={subtitle}
      heroIcon={heroIcon}
      heroChips={(
        <>
          <EducationLevelSwitcher compact />
          {actions}
        </>
      )}
      statCards={statCards}
      figuresLoading={figuresLoading}
      tabs={[tab]}
      tabIndex={tab.id}
      onTabChange={() => undefined}
    >
      <ListToolbar placeholder={search.placeholder} search={search.value} onSearch={search.onChange}>
        {filters.map((filter) => <FilterSelect key={filter.label} {...filter} />)}
        {toolbarEnd}
      </ListToolbar>
      <RecordTable
        columns={columns}
        rows={rows.shown}
        rowKey={(row) => text(row._id)}
        total={rows.all.length}
        loading={rows.loading}
        failed={rows.failed}
        stackBelow="sm"
        emptyText={emptyText}
        noMatchText={emptyText}
      />
      {children}
    </ModulePageShell>
  );
}
