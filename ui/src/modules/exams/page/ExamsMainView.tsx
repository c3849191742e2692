// Assessments and their results: schedule, grade and publish assessments,
// enter scores that the native side grades.
import { Button, Chip, type ChipProps } from '@mui/material';
import { useState } from 'react';
import { getSubjects } from '../../academics/api';
import { SearchedRecordList } from '../../../ui/list/SearchedRecordList';
import { recordChoices } from '../../../ui/forms/FormFields';
import { filterOf } from '../../../api/call';
import { ofLevel } from '../../school/level/educationLevels';
import { orDash, rowsOf, searched, text, todayUtc } from '../../../ui/format/recordText';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { getClasses, getStudents } from '../../school/api';
import { LevelAreaPage } from '../../school/level/LevelAreaPage';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { readFailure, useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { RowActions } from '../../../ui/list/RowActions';
import type { ModuleTab } from '../../../ui/page/ModuleTabs';
import { createExam, deleteExam, deleteExamResult, getExamResults, getExamStats, getExams, updateExam, upsertExamResult } from '../api';
import { canSaveExam, examFormOf, examInput, examKindLabel, examKinds, examStatuses, LEAST_MAX_SCORE, newExamForm, newScoreForm, scoreInput, statusChipText, type ExamForm, type ScoreForm } from '../examForms';
import { EditedRecordDialog } from '../../../ui/dialogs/RecordFormDialog';
import { studentChoices } from '../../welfare/recordFields';
import { useDateFormat } from '../../dates/DateFormatProvider';
import type { Row } from '../../../api/answers';
import { figureCards } from '../../../ui/page/figureCards';

type ExamsTabId = 'assessments' | 'results';
const tabs: ModuleTab<ExamsTabId>[] = [{ id: 'assessments', label: 'Assessments' }, { id: 'results', label: 'Results' }];
const statusColours: Record<string, ChipProps['color']> = { scheduled: 'info', in_progress: 'warning', grading: 'warning', published: 'success', closed: 'default' };

const studentName = (row: Row) => `${text(row.studentFirstName)} ${text(row.studentLastName)}`;
const examFields = (row: Row) => [text(row.title), text(row.className), text(row.subjectName), examKindLabel(row.kind)];
const resultFields = (row: Row) => [studentName(row), text(row.studentNumber), text(row.examTitle), text(row.grade)];

export function ExamsMainView() {
  const { formatDay } = useDateFormat();
  const { activeLevel } = useSchoolLevel();
  const [tab, setTab] = useState<ExamsTabId>('assessments');
  const [search, setSearch] = useState('');
  const [kind, setKind] = useState('all');
  const [status, setStatus] = useState('all');
  const [examFilter, setExamFilter] = useState('all');

  const exams = useCommand(() => getExams({ educationLevel: activeLevel, ...filterOf({ kind, status }) }), [activeLevel, kind, status]);
  const stats = useCommand(() => getExamStats(), [], { shown: 'inline' });
  const results = useCommand(() => getExamResults(filterOf({ examId: examFilter })), [examFilter]);
  const classes = useCommand(() => getClasses(undefined, activeLevel), [activeLevel]);
  const subjects = useCommand(() => getSubjects({ educationLevel: activeLevel }), [activeLevel]);
  const students = useCommand(() => getStudents(undefined, 'active'), [activeLevel]);

  const examEditor = useRecordDialog<ExamForm>({ create: createExam, update: updateExam, remove: deleteExam, deleteQuestion: 'Delete this exam and its results?' });
  const scoreEditor = useRecordDialog<ScoreForm>({ create: upsertExamResult, remove: deleteExamResult, deleteQuestion: 'Delete this result?' });
  const quickStatus = useCommandAction((id: string, next: string) => updateExam(id, { status: next }), { shown: 'notify' });

  const figures = stats.data ?? {};
  const examRows = rowsOf(exams.data);
  const resultRows = rowsOf(results.data);
  const shownExams = searched(examRows, search, examFields);
  const shownResults = searched(resultRows, search, resultFields);
  const levelClasses = ofLevel(rowsOf(classes.data), activeLevel);
  const levelStudents = ofLevel(rowsOf(students.data), activeLevel);
  const today = todayUtc();

  return (
    <LevelAreaPage
      overline="Examinations"
      title="Exams & results"
      subtitle="Schedule assessments, capture scores, and publish results from live student and subject data."
      actions={tab === 'assessments'
        ? <Button variant="contained" onClick={() => examEditor.show(null, newExamForm(today))}>New assessment</Button>
        : <Button variant="contained" onClick={() => scoreEditor.show(null, newScoreForm())}>Enter score</Button>}
      statCards={figureCards(figures, [['Upcoming', 'upcoming'], ['Pending grading', 'pendingGrading'], ['Published', 'published'], ['Results', 'results']])}
      figuresLoading={stats.loading}
      figuresFailed={readFailure(stats)}
      tabs={tabs}
      tabIndex={tab}
      onTabChange={(next) => { setTab(next); setSearch(''); }}
    >
      {tab === 'assessments' ? (
        <SearchedRecordList label="Assessments"
          search={{ placeholder: 'Search assessments…', value: search, onChange: setSearch }}
          filters={[
            { label: 'Kind', allLabel: 'All kinds', value: kind, options: examKinds, onChange: setKind },
            { label: 'Status', allLabel: 'All', value: status, options: examStatuses, onChange: setStatus },
          ]}
          columns={[
            { label: 'Title', sx: { fontWeight: 700 }, cell: (row) => text(row.title) },
            { label: 'Kind', cell: (row) => examKindLabel(row.kind) },
            { label: 'Date', cell: (row) => formatDay(row.examDate) },
            { label: 'Class', cell: (row) => orDash(row.className) },
            { label: 'Subject', cell: (row) => orDash(row.subjectName) },
            { label: 'Status', cell: (row) => <Chip size="small" label={statusChipText(row.status)} color={statusColours[text(row.status)] ?? 'default'} /> },
            {
              label: '',
              align: 'right',
              cell: (row) => {
                const id = text(row._id);
                return (
                  <RowActions name={text(row.title)} onEdit={() => examEditor.show(id, examFormOf(row))} onDelete={() => void examEditor.askRemove(id)}>
                    {row.status === 'grading' && <Button size="small" onClick={() => void quickStatus.run(id, 'published')}>Publish</Button>}
                    {row.status === 'scheduled' && <Button size="small" onClick={() => void quickStatus.run(id, 'grading')}>Grade</Button>}
                  </RowActions>
                );
              },
            },
          ]}
          rows={shownExams} total={examRows.length}
          stackBelow="sm"
          loading={exams.loading} failed={exams.error !== null} emptyText="No assessments yet. Create a test, CA, or exam."
        />
      ) : (
        <SearchedRecordList label="Exam results"
          search={{ placeholder: 'Search results…', value: search, onChange: setSearch }}
          filters={[{ label: 'Exam', allLabel: 'All exams', value: examFilter, options: recordChoices(examRows, { labelOf: (row) => text(row.title) }), onChange: setExamFilter }]}
          columns={[
            { label: 'Student', sx: { fontWeight: 700 }, cell: studentName },
            { label: 'Number', cell: (row) => orDash(row.studentNumber) },
            { label: 'Exam', cell: (row) => orDash(row.examTitle) },
            { label: 'Score', align: 'right', cell: (row) => `${String(row.score ?? '')}/${String(row.maxScore ?? '')}` },
            { label: 'Grade', cell: (row) => <Chip size="small" label={text(row.grade)} /> },
            { label: '', align: 'right', cell: (row) => <RowActions name={studentName(row)} onDelete={() => void scoreEditor.askRemove(text(row._id))} /> },
          ]}
          rows={shownResults} total={resultRows.length}
          loading={results.loading} failed={results.error !== null} emptyText="No results yet. Enter scores against an assessment."
        />
      )}
      <EditedRecordDialog
        dialog={examEditor} title={examEditor.mode === 'edit' ? 'Edit assessment' : 'New assessment'} canSave={canSaveExam}
        payload={(form, _original, mode) => examInput(form, activeLevel, mode)}
        fields={() => [
          { key: 'title', label: 'Title', required: true },
          { key: 'kind', label: 'Kind', choices: examKinds },
          { key: 'status', label: 'Status', choices: examStatuses },
          { key: 'examDate', label: 'Exam date', type: 'date', required: true },
          { key: 'maxScore', label: 'Max score', type: 'number', required: true, min: LEAST_MAX_SCORE },
          { key: 'classId', label: 'Class', choices: recordChoices(levelClasses, { none: 'None' }) },
          { key: 'subjectId', label: 'Subject', choices: recordChoices(rowsOf(subjects.data), { none: 'None' }) },
          { key: 'term', label: 'Term' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
      <EditedRecordDialog
        dialog={scoreEditor} title="Enter score" canSave={(form) => form.examId !== '' && form.studentId !== ''} payload={scoreInput}
        fields={() => [
          { key: 'examId', label: 'Exam', required: true, choices: recordChoices(examRows, { labelOf: (row) => text(row.title) }) },
          { key: 'studentId', label: 'Student', required: true, choices: studentChoices(levelStudents) },
          { key: 'score', label: 'Score', type: 'number', required: true },
          { key: 'remarks', label: 'Remarks' },
        ]}
      />
    </LevelAreaPage>
  );
}
