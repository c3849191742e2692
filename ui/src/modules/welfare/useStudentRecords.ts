// What a student-record page loads: its list (filtered by the native side),
// its figures and the active students of the chosen level for its dialog,
// all again when a filter or the level changes.
import type { DependencyList } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { useCommand } from '../../ui/data/useCommand';
import { rowsOf } from '../../ui/format/recordText';
import { getStudents } from '../school/api';
import { useSchoolLevel } from '../school/level/SchoolLevelProvider';
import { ofLevel } from '../school/level/educationLevels';
import type { Row } from '../../api/answers';

export function useStudentRecords(
  loadList: () => Promise<ApiResponse<unknown>>,
  loadStats: () => Promise<ApiResponse<unknown>>,
  filters: DependencyList,
) {
  const { activeLevel } = useSchoolLevel();
  const deps = [...filters, activeLevel];
  const list = useCommand(loadList, deps);
  const stats = useCommand(loadStats, deps);
  const students = useCommand(() => getStudents(undefined, 'active'), deps);
  const rows: Row[] = rowsOf(list.data);
  return {
    rows,
    loading: list.loading,
    failed: list.error !== null,
    figures: (stats.data ?? {}) as Row,
    figuresLoading: stats.loading,
    students: ofLevel(rowsOf(students.data), activeLevel),
  };
}
