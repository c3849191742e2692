import { MenuItem, TextField } from '@mui/material';
import { useState } from 'react';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { text, type Row } from '../../../ui/format/recordText';
import { canSaveExam, examKinds, examStatuses, type ExamForm, type ScoreForm } from '../examForms';

export interface ExamDialogProps {
  title: string; initial: ExamForm; classes: Row[]; subjects: Row[]; busy: boolean; failure: string | null;
  onSave: (form: ExamForm) => void; onClose: () => void;
}

const options = (rows: readonly Row[]) => rows.map((row) => <MenuItem key={text(row._id)} value={text(row._id)}>{text(row.name)}</MenuItem>);

export function ExamDialog({ title, initial, classes, subjects, busy, failure, onSave, onClose }: ExamDialogProps) {
  const [form, setForm] = useState(initial);
  const field = (key: keyof ExamForm) => ({ value: form[key], onChange: (event: { target: { value: string } }) => setForm({ ...form, [key]: event.target.value }) });
  return (
    <FormDialog title={title} saving={busy} canSave={canSaveExam(form)} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <TextField required label="Title" {...field('title')} />
      <TextField select label="Kind" {...field('kind')}>{examKinds.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}</TextField>
      <TextField select label="Status" {...field('status')}>{examStatuses.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}</TextField>
      <TextField type="date" required label="Exam date" slotProps={{ inputLabel: { shrink: true } }} {...field('examDate')} />
      <TextField type="number" label="Max score" {...field('maxScore')} />
      <TextField select label="Class" {...field('classId')}><MenuItem value="">None</MenuItem>{options(classes)}</TextField>
      <TextField select label="Subject" {...field('subjectId')}><MenuItem value="">None</MenuItem>{options(subjects)}</TextField>
      <TextField label="Term" {...field('term')} />
      <TextField label="Notes" multiline minRows={2} {...field('notes')} />
    </FormDialog>
  );
}

export interface ScoreDialogProps {
  initial: ScoreForm; exams: Row[]; students: Row[]; busy: boolean; failure: string | null; onSave: (form: ScoreForm) => void; onClose: () => void;
}

export function ScoreDialog({ initial, exams, students, busy, failure, onSave, onClose }: ScoreDialogProps) {
  const [form, setForm] = useState(initial);
  const field = (key: keyof ScoreForm) => ({ value: form[key], onChange: (event: { target: { value: string } }) => setForm({ ...form, [key]: event.target.value }) });
  return (
    <FormDialog title="Enter score" saving={busy} canSave={form.examId !== '' && form.studentId !== ''} failure={failure} onSave={() => onSave(form)} onClose={onClose}>
      <TextField select required label="Exam" {...field('examId')}>
        {exams.map((row) => <MenuItem key={text(row._id)} value={text(row._id)}>{text(row.title)}</MenuItem>)}
      </TextField>
      <TextField select required label="Student" {...field('studentId')}>
        {students.map((row) => (
          <MenuItem key={text(row._id)} value={text(row._id)}>{`${text(row.firstName)} ${text(row.lastName)} (${text(row.studentNumber)})`}</MenuItem>
        ))}
      </TextField>
      <TextField type="number" required label="Score" {...field('score')} />
      <TextField label="Remarks" {...field('remarks')} />
    </FormDialog>
  );
}
