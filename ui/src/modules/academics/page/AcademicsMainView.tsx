// The academic structure of the active level: subjects, the structure of
// faculties, departments, programmes and courses, and a view of the classes.
import ClassOutlined from '@mui/icons-material/ClassOutlined';
import { Button } from '@mui/material';
import { useState } from 'react';
import { getClasses } from '../../school/api';
import { LevelAreaPage } from '../../school/level/LevelAreaPage';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { useCommand } from '../../../ui/data/useCommand';
import type { ModuleTab } from '../../../ui/page/ModuleTabs';
import { getAcademicsStats, getProgrammes, getSubjects } from '../api';
import { FilterSelect, ListToolbar } from '../../../ui/list/ListToolbar';
import { RecordTable } from '../../../ui/list/RecordTable';
import { filterOf } from '../../../api/call';
import { ofLevel } from '../../school/level/educationLevels';
import { orDash, rowsOf, searched, text } from '../../../ui/format/recordText';
import { structureKinds } from '../structureForms';
import { StructureTab } from './StructureTab';
import { SubjectsTab } from './SubjectsTab';
import type { Row } from '../../../api/answers';
import { figureCards } from '../../../ui/page/figureCards';

type AcademicsTabId = 'subjects' | 'structure' | 'classes';
const tabs: ModuleTab<AcademicsTabId>[] = [
  { id: 'subjects', label: 'Subjects' },
  { id: 'structure', label: 'Structure' },
  { id: 'classes', label: 'Classes', icon: <ClassOutlined fontSize="small" /> },
];
const placeholders: Record<AcademicsTabId, string> = { subjects: 'Search subjects…', structure: 'Search structure…', classes: 'Search classes…' };
const addLabels: Partial<Record<AcademicsTabId, string>> = { subjects: 'New subject', structure: 'Add structure' };

const classFields = (row: Row) => [text(row.name), text(row.gradeLevel), text(row.stream), text(row.program)];

export function AcademicsMainView() {
  const { activeLevel } = useSchoolLevel();
  const [tab, setTab] = useState<AcademicsTabId>('subjects');
  const [search, setSearch] = useState('');
  const [kind, setKind] = useState('all');
  const [addRequest, setAddRequest] = useState({ subjects: 0, structure: 0, classes: 0 });

  const stats = useCommand(() => getAcademicsStats(null), []);
  const subjects = useCommand(() => getSubjects({ educationLevel: activeLevel }), [activeLevel]);
  const nodes = useCommand(() => getProgrammes({ educationLevel: activeLevel, ...filterOf({ kind }) }), [activeLevel, kind]);
  const classes = useCommand(() => getClasses(undefined, activeLevel), [activeLevel]);
  const figures = stats.data ?? {};
  const levelClasses = ofLevel(rowsOf(classes.data), activeLevel);
  const shownClasses = searched(levelClasses, search, classFields);
  const addLabel = addLabels[tab];

  return (
    <LevelAreaPage
      overline="Academics"
      title="Academic structure"
      subtitle="Manage subjects, faculties, departments, programmes, and courses against live school data for the selected education level."
      actions={addLabel && <Button variant="contained" onClick={() => setAddRequest((current) => ({ ...current, [tab]: current[tab] + 1 }))}>{addLabel}</Button>}
      statCards={figureCards(figures, [['Classes', 'classes'], ['Subjects', 'subjects'], ['Programmes', 'programmes'], ['Faculties', 'faculties']])}
      figuresLoading={stats.loading}
      tabs={tabs}
      tabIndex={tab}
      onTabChange={(next) => { setTab(next); setSearch(''); }}
    >
      <ListToolbar placeholder={placeholders[tab]} search={search} onSearch={setSearch}>
        {tab === 'structure' && <FilterSelect label="Kind" allLabel="All kinds" value={kind} options={structureKinds} onChange={setKind} />}
      </ListToolbar>
      {tab === 'subjects' && (
        <SubjectsTab rows={rowsOf(subjects.data)} loading={subjects.loading} failed={subjects.error !== null} search={search} level={activeLevel} addRequest={addRequest.subjects} />
      )}
      {tab === 'structure' && (
        <StructureTab rows={rowsOf(nodes.data)} loading={nodes.loading} failed={nodes.error !== null} search={search} level={activeLevel} addRequest={addRequest.structure} />
      )}
      {tab === 'classes' && (
        <RecordTable label="Classes"
          columns={[
            { label: 'Class', sx: { fontWeight: 700 }, cell: (row) => text(row.name) },
            { label: 'Grade / level', cell: (row) => text(row.gradeLevel) || orDash(row.program) },
            { label: 'Stream', cell: (row) => orDash(row.stream) },
            { label: 'Capacity', cell: (row) => orDash(row.capacity) },
          ]}
          rows={shownClasses} rowKey={(row) => text(row._id)} total={levelClasses.length}
          loading={classes.loading} failed={classes.error !== null} emptyText="No classes for this level. Create classes in the Students workspace."
        />
      )}
    </LevelAreaPage>
  );
}
