// Learning items of the school: courses, assignments, quizzes, forums and
// materials with their publication status.
import PublishOutlined from '@mui/icons-material/PublishOutlined';
import { Button, Chip, IconButton, Tooltip, type ChipProps } from '@mui/material';
import { useState } from 'react';
import { getSubjects } from '../../academics/api';
import { EditedRecordDialog } from '../../../ui/dialogs/RecordFormDialog';
import { recordChoices } from '../../../ui/forms/FormFields';
import { SearchedRecordList } from '../../../ui/list/SearchedRecordList';
import { filterOf } from '../../../api/call';
import { ofLevel, ofLevelOrNone } from '../../school/level/educationLevels';
import { capitalise, orDash, rowsOf, searched, text } from '../../../ui/format/recordText';
import { useRecordDialog } from '../../../ui/data/useRecordDialog';
import { getClasses } from '../../school/api';
import { LevelAreaPage } from '../../school/level/LevelAreaPage';
import { useSchoolLevel } from '../../school/level/SchoolLevelProvider';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { RowActions } from '../../../ui/list/RowActions';
import { createLearningItem, deleteLearningItem, getLearningItems, getLearningStats, updateLearningItem } from '../api';
import { itemFormOf, itemInput, itemKindLabel, itemKinds, itemStatuses, newItemForm, type ItemForm } from '../itemForm';
import { useDateFormat } from '../../dates/DateFormatProvider';
import type { Row } from '../../../api/answers';
import { figureCards } from '../../../ui/page/figureCards';

const statusColours: Record<string, ChipProps['color']> = { draft: 'default', published: 'success', closed: 'warning' };
const searchFields = (row: Row) => [text(row.title), text(row.className), text(row.subjectName), itemKindLabel(row.kind)];

export function LearningMainView() {
  const { formatDay } = useDateFormat();
  const { activeLevel } = useSchoolLevel();
  const [search, setSearch] = useState('');
  const [kind, setKind] = useState('all');
  const [status, setStatus] = useState('all');
  const items = useCommand(() => getLearningItems(filterOf({ kind, status })), [kind, status]);
  const stats = useCommand(() => getLearningStats(), []);
  const classes = useCommand(() => getClasses(undefined, activeLevel), [activeLevel]);
  const subjects = useCommand(() => getSubjects({ educationLevel: activeLevel }), [activeLevel]);
  const editor = useRecordDialog<ItemForm>({ create: createLearningItem, update: updateLearningItem, remove: deleteLearningItem, deleteQuestion: 'Delete this LMS item?' });
  const publish = useCommandAction((id: string) => updateLearningItem(id, { status: 'published' }), { shown: 'notify' });

  const figures = stats.data ?? {};
  const rows = ofLevelOrNone(rowsOf(items.data), activeLevel);
  const list = searched(rows, search, searchFields);
  const levelClasses = ofLevel(rowsOf(classes.data), activeLevel);
  const levelSubjects = rowsOf(subjects.data);

  return (
    <LevelAreaPage
      overline="Academics"
      title="Learning management"
      subtitle="Publish courses, assignments, quizzes, forums, and materials linked to live classes and subjects."
      actions={<Button variant="contained" onClick={() => editor.show(null, newItemForm())}>New item</Button>}
      statCards={figureCards(figures, [['Courses', 'course'], ['Assignments', 'assignment'], ['Quizzes', 'quiz'], ['Published', 'published']])}
      figuresLoading={stats.loading}
      tab={{ id: 'items', label: 'Learning items' }}
    >
      <SearchedRecordList label="Learning items"
        search={{ placeholder: 'Search title, class, subject…', value: search, onChange: setSearch }}
        filters={[
          { label: 'Kind', allLabel: 'All kinds', value: kind, options: itemKinds, onChange: setKind },
          { label: 'Status', allLabel: 'All', value: status, options: itemStatuses, onChange: setStatus },
        ]}
        columns={[
          { label: 'Title', sx: { fontWeight: 700 }, cell: (row) => text(row.title) },
          { label: 'Kind', cell: (row) => itemKindLabel(row.kind) },
          { label: 'Status', cell: (row) => <Chip size="small" label={capitalise(row.status)} color={statusColours[text(row.status)] ?? 'default'} /> },
          { label: 'Class', cell: (row) => orDash(row.className) },
          { label: 'Subject', cell: (row) => orDash(row.subjectName) },
          { label: 'Due', cell: (row) => formatDay(row.dueDate) },
          {
            label: '',
            align: 'right',
            cell: (row) => {
              const id = text(row._id);
              return (
                <RowActions name={text(row.title)} onEdit={() => editor.show(id, itemFormOf(row))} onDelete={() => void editor.askRemove(id)}>
                  {row.status === 'draft' && (
                    <Tooltip title="Publish">
                      <IconButton size="small" aria-label={`Publish ${text(row.title)}`} onClick={() => void publish.run(id)}><PublishOutlined fontSize="small" /></IconButton>
                    </Tooltip>
                  )}
                </RowActions>
              );
            },
          },
        ]}
        rows={list} total={rows.length}
        stackBelow="sm"
        loading={items.loading} failed={items.error !== null} emptyText="No LMS items yet. Create a course, assignment, or quiz."
      />
      <EditedRecordDialog
        dialog={editor} title={editor.mode === 'edit' ? 'Edit LMS item' : 'New LMS item'} canSave={(form) => form.title.trim() !== ''}
        payload={(form, _original, mode) => itemInput(form, levelClasses, levelSubjects, activeLevel, mode)}
        fields={() => [
          { key: 'title', label: 'Title', required: true },
          { key: 'kind', label: 'Kind', choices: itemKinds },
          { key: 'status', label: 'Status', choices: itemStatuses },
          { key: 'description', label: 'Description', minRows: 2 },
          { key: 'classId', label: 'Class', choices: recordChoices(levelClasses, { none: 'None' }) },
          { key: 'subjectId', label: 'Subject', choices: recordChoices(levelSubjects, { none: 'None' }) },
          { key: 'dueDate', label: 'Due date', type: 'date' },
          { key: 'maxScore', label: 'Max score', type: 'number' },
          { key: 'contentUrl', label: 'Content URL' },
          { key: 'notes', label: 'Notes', minRows: 2 },
        ]}
      />
    </LevelAreaPage>
  );
}
