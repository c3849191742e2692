// The frame the student-record pages (discipline, health, security) share:
// the level's area page with the page's buttons and figures, one tab, the
// search and filters over the list, the table and the page's dialog.
import type { ReactElement, ReactNode } from 'react';
import { SearchedRecordList, type SearchedRecordListProps } from '../../ui/list/SearchedRecordList';
import type { StatCardEntry } from '../../ui/page/ModulePageShell';
import { LevelAreaPage } from '../school/level/LevelAreaPage';
import type { Row } from '../../api/answers';

export interface StudentRecordPageProps extends Pick<SearchedRecordListProps, 'label' | 'search' | 'filters' | 'toolbarEnd' | 'columns' | 'emptyText'> {
  title: string;
  subtitle: string;
  heroIcon: ReactElement;
  /** The page's buttons after the level switcher. */
  actions: ReactNode;
  statCards: StatCardEntry[];
  /** True until the figures arrive: the cards show placeholders. */
  figuresLoading: boolean;
  tab: { id: string; label: string };
  /** The records of the list answer and those the search leaves. */
  rows: { all: readonly Row[]; shown: readonly Row[]; loading: boolean; failed: boolean };
  /** The page's dialog, while open. */
  children?: ReactNode;
}

export function StudentRecordPage({ rows, label, search, filters, toolbarEnd, columns, emptyText, children, ...page }: StudentRecordPageProps) {
  const list = { label, search, filters, toolbarEnd, columns, emptyText };
  return (
    <LevelAreaPage overline="Students" {...page}>
      <SearchedRecordList {...list} rows={rows.shown} total={rows.all.length} loading={rows.loading} failed={rows.failed} stackBelow="sm" noMatchText={emptyText} />
      {children}
    </LevelAreaPage>
  );
}
