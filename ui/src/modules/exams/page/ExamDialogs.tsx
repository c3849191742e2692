import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { FormFields, recordChoices } from '../../../ui/forms/FormFields';
import { studentChoices } from '../../welfare/recordFields';
import { text, type Row } from '../../../ui/format/recordText';
import { canSaveExam, examKinds, examStatuses, type ExamForm, type ScoreForm } from '../examForms';

export interface ExamDialogProps {
  title: string; initial: ExamForm; classes: Row[]; subjects: Row[]; busy: boolean; failure: string | null;
  onSave: (form: ExamForm) => void; onClose: () => void;
}

export function ExamDialog({ title, initial, classes, subjects, busy, failure, onSave, onClose }: ExamDialogProps) {
  const [form, setForm] = useState(initial);
  return (
    <FormDialog title={title} saving={busy} canSave={canSaveExam(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <FormFields form={form} onChange={setForm} fields={[
        { key: 'title', label: 'Title', required: true },
        { key: 'kind', label: 'Kind', choices: examKinds },
        { key: 'status', label: 'Status', choices: examStatuses },
        { key: 'examDate', label: 'Exam date', type: 'date', required: true },
        { key: 'maxScore', label: 'Max score', type: 'number' },
        { key: 'classId', label: 'Class', choices: recordChoices(classes, { none: 'None' }) },
        { key: 'subjectId', label: 'Subject', choices: recordChoices(subjects, { none: 'None' }) },
        { key: 'term', label: 'Term' },
        { key: 'notes', label: 'Notes', minRows: 2 },
      ]} />
    </FormDialog>
  );
}

export interface ScoreDialogProps {
  initial: ScoreForm; exams: Row[]; students: Row[]; busy: boolean; failure: string | null; onSave: (form: ScoreForm) => void; onClose: () => void;
}

export function ScoreDialog({ initial, exams, students, busy, failure, onSave, onClose }: ScoreDialogProps) {
  const [form, setForm] = useState(initial);
  return (
    <FormDialog title="Enter score" saving={busy} canSave={form.examId !== '' && form.studentId !== ''} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <FormFields form={form} onChange={setForm} fields={[
        { key: 'examId', label: 'Exam', required: true, choices: recordChoices(exams, { labelOf: (row) => text(row.title) }) },
        { key: 'studentId', label: 'Student', required: true, choices: studentChoices(students) },
        { key: 'score', label: 'Score', type: 'number', required: true },
        { key: 'remarks', label: 'Remarks' },
      ]} />
    </FormDialog>
  );
}
