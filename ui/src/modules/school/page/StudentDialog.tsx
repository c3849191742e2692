import { Grid, MenuItem, TextField, Typography } from '@mui/material';
import { useState } from 'react';
import type { RecordFormProps } from '../../../ui/data/recordFormProps';
import { FormDialog } from '../../../ui/dialogs/FormDialog';
import { dateOfBirthError } from '../../../ui/forms/dateRules';
import type { Campus, SchoolClass, Student } from '../api';
import type { EducationLevelMeta } from '../level/educationLevels';
import { genderChoices, type StudentForm } from './studentForm';

export interface StudentDialogProps extends RecordFormProps<StudentForm> {
  /** The stored student being edited, for the number it shows; null for a new one. */
  student: Student | null;
  meta: EducationLevelMeta;
  classes: SchoolClass[];
  campuses: Campus[];
}

export function StudentDialog({ editing, student, initial, meta, classes, campuses, busy, failure, onClose, onSave }: StudentDialogProps) {
  const [form, setForm] = useState<StudentForm>(initial);
  const noun = meta.studentLabel.toLowerCase();
  const field = (key: keyof StudentForm) => ({
    value: form[key],
    onChange: (event: { target: { value: string } }) => setForm((current) => ({ ...current, [key]: event.target.value })),
  });
  const birthError = dateOfBirthError(form.dateOfBirth);
  const save = () => {
    if (!birthError) onSave(form);
  };

  return (
    <FormDialog
      title={`${editing ? 'Edit' : 'Enrol'} ${noun}`} saveLabel={editing ? 'Update' : 'Add student'} saving={busy} failure={failure}
      canSave={form.firstName.trim() !== '' && form.lastName.trim() !== ''} onSave={save} onClose={onClose}
    >
      {student?.studentNumber && <Typography variant="body2" color="text.secondary">{student.studentNumber}</Typography>}
      <Grid container spacing={2}>
        <Grid size={{ xs: 12, sm: 6 }}><TextField label="First name" required fullWidth {...field('firstName')} /></Grid>
        <Grid size={{ xs: 12, sm: 6 }}><TextField label="Last name" required fullWidth {...field('lastName')} /></Grid>
        <Grid size={{ xs: 12, sm: campuses.length > 0 ? 6 : 12 }}>
          <TextField select label={meta.classLabel} fullWidth {...field('classId')}>
            <MenuItem value="">None</MenuItem>
            {classes.map((c) => <MenuItem key={c._id} value={c._id}>{c.name ?? ''}</MenuItem>)}
          </TextField>
        </Grid>
        {campuses.length > 0 && (
          <Grid size={{ xs: 12, sm: 6 }}>
            <TextField select label="Campus" fullWidth {...field('campusId')}>
              <MenuItem value="">None</MenuItem>
              {campuses.map((c, i) => (
                <MenuItem key={c._id ?? i} value={c._id ?? ''}>{`${c.name}${c.isMain ? ' (main)' : ''}`}</MenuItem>
              ))}
            </TextField>
          </Grid>
        )}
        <Grid size={{ xs: 12, sm: 6 }}><TextField label={`${meta.guardianLabel} name`} fullWidth {...field('guardianName')} /></Grid>
        <Grid size={{ xs: 12, sm: 6 }}><TextField label={`${meta.guardianLabel} phone`} fullWidth {...field('guardianPhone')} /></Grid>
        <Grid size={12}><TextField label={`${meta.guardianLabel} email`} type="email" fullWidth {...field('guardianEmail')} /></Grid>
        <Grid size={{ xs: 12, sm: 4 }}>
          <TextField
            label="Date of birth"
            type="date"
            fullWidth
            slotProps={{ inputLabel: { shrink: true } }}
            error={birthError !== null}
            helperText={birthError}
            {...field('dateOfBirth')}
          />
        </Grid>
        <Grid size={{ xs: 6, sm: 4 }}>
          <TextField select label="Gender" fullWidth {...field('gender')}>
            {genderChoices.map(([value, label]) => <MenuItem key={value} value={value}>{label}</MenuItem>)}
          </TextField>
        </Grid>
        <Grid size={{ xs: 6, sm: 4 }}>
          <TextField select label="Status" fullWidth {...field('status')}>
            <MenuItem value="active">Active</MenuItem>
            <MenuItem value="graduated">Graduated</MenuItem>
            <MenuItem value="withdrawn">Withdrawn</MenuItem>
          </TextField>
        </Grid>
        <Grid size={12}><TextField label="Notes" multiline rows={2} fullWidth {...field('notes')} /></Grid>
        {!editing && (
          <Grid size={12}>
            <Typography variant="caption" color="text.secondary">
              A unique student number (e.g. ST254319S) will be generated automatically on save.
            </Typography>
          </Grid>
        )}
      </Grid>
    </FormDialog>
  );
}
