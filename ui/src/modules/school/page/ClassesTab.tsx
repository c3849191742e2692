import DeleteOutline from '@mui/icons-material/DeleteOutline';
import EditOutlined from '@mui/icons-material/EditOutlined';
import {
  alpha, Box, Button, Chip, IconButton, MenuItem, Stack, TextField, Tooltip, Typography,
} from '@mui/material';
import { useEffect, useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useFeedback } from '../../../ui/feedback/FeedbackProvider';
import { FormFailure } from '../../../ui/feedback/FormFailure';
import { RecordTable } from '../../../ui/list/RecordTable';
import { createClass, createClassesFromTemplates, deleteClass, getClasses, updateClass, type SchoolClass, type SchoolInput } from '../api';
import { useLevelMeta, useSchoolLevel } from '../level/SchoolLevelProvider';
import { text } from '../../../ui/format/recordText';

interface ClassForm {
  id: string | null;
  name: string;
  gradeLevel: string;
  room: string;
  teacherName: string;
  faculty: string;
  program: string;
  campusId: string;
}

const emptyForm: ClassForm = { id: null, name: '', gradeLevel: '', room: '', teacherName: '', faculty: '', program: '', campusId: '' };

export function classInput(form: ClassForm, level: string): Record<string, string> {
  const input: Record<string, string> = { educationLevel: level };
  const put = (key: string, value: string) => {
    if (value !== '') input[key] = value;
  };
  put('name', form.name.trim());
  put('gradeLevel', form.gradeLevel.trim());
  put('room', form.room.trim());
  put('teacherName', form.teacherName.trim());
  if (level === 'tertiary') {
    put('faculty', form.faculty.trim());
    put('program', form.program.trim());
  }
  put('campusId', form.campusId);
  return input;
}

const saveClass = ({ id, input }: { id: string | null; input: SchoolInput }) => (id ? updateClass(id, input) : createClass(input));

export function ClassesTab() {
  const { activeLevel, settings } = useSchoolLevel();
  const meta = useLevelMeta();
  const campuses = settings.campuses ?? [];
  const tertiary = activeLevel === 'tertiary';
  const { confirm } = useFeedback();
  const classes = useCommand(() => getClasses(undefined, activeLevel), [activeLevel]);
  const [form, setForm] = useState<ClassForm>(emptyForm);
  const [nameMissing, setNameMissing] = useState(false);
  const save = useCommandAction(saveClass, { shown: 'inline', success: form.id ? `${meta.classLabel} updated` : `${meta.classLabel} added` });
  const addStarters = useCommandAction(createClassesFromTemplates, {
    shown: 'notify',
    success: (data) => `Added ${data?.created ?? 0} starter ${meta.classPlural.toLowerCase()}`,
  });
  const remove = useCommandAction((klass: SchoolClass) => deleteClass(klass._id), { shown: 'notify', success: `${meta.classLabel} deleted` });
  const list = classes.data ?? [];

  useEffect(() => {
    setForm(emptyForm);
  }, [activeLevel]);

  const field = (key: keyof Omit<ClassForm, 'id'>) => ({
    value: form[key],
    onChange: (event: { target: { value: string } }) => setForm((current) => ({ ...current, [key]: event.target.value })),
  });

  const submit = async () => {
    if (form.name.trim() === '') {
      setNameMissing(true);
      return;
    }
    setNameMissing(false);
    const answer = await save.run({ id: form.id, input: classInput(form, activeLevel) });
    // A failed save keeps what was typed beside its message.
    if (answer.success) setForm(emptyForm);
  };

  const askRemove = async (klass: SchoolClass) => {
    const confirmed = await confirm({
      title: `Delete ${meta.classLabel.toLowerCase()}`,
      message: `Delete ${klass.name || `this ${meta.classLabel.toLowerCase()}`}? Students keep their records but lose this ${meta.classLabel.toLowerCase()}.`,
      confirmLabel: 'Delete',
    });
    if (confirmed) await remove.run(klass);
  };

  const plural = meta.classPlural.toLowerCase();
  const rowActions = (klass: SchoolClass) => (
    <Box sx={{ whiteSpace: 'nowrap' }}>
      <Tooltip title="Edit">
        <IconButton
          size="small"
          onClick={() => setForm({
            id: klass._id, name: text(klass.name), gradeLevel: text(klass.gradeLevel), room: text(klass.room),
            teacherName: text(klass.teacherName), faculty: text(klass.faculty), program: text(klass.program),
            campusId: text(klass.campusId),
          })}
        >
          <EditOutlined fontSize="small" />
        </IconButton>
      </Tooltip>
      <Tooltip title="Delete">
        <IconButton size="small" color="error" aria-label={`Delete ${klass.name ?? ''}`} disabled={remove.pending} onClick={() => void askRemove(klass)}><DeleteOutline fontSize="small" /></IconButton>
      </Tooltip>
    </Box>
  );

  return (
    <Stack spacing={2}>
      <Typography variant="body2" color="text.secondary">
        {`${meta.classPlural} for `}<strong>{meta.label}</strong>{' — forms, streams, rooms, and teachers.'}
      </Typography>
      <Stack direction="row" spacing={1} alignItems="center" flexWrap="wrap" useFlexGap>
        <Button variant="outlined" disabled={addStarters.pending} onClick={() => void addStarters.run(activeLevel)}>
          {addStarters.pending ? 'Adding…' : `Add ${meta.label} starter ${plural}`}
        </Button>
        {meta.gradeSuggestions.slice(0, 4).map((grade) => (
          <Chip key={grade} label={grade} size="small" onClick={() => setForm((current) => ({ ...current, gradeLevel: grade }))} />
        ))}
      </Stack>
      <Box sx={{ border: 1, borderColor: 'divider', borderRadius: 2, p: 2 }}>
        <FormFailure text={save.error} onClose={save.clearError} />
        <Stack direction={{ xs: 'column', md: 'row' }} spacing={1.5} alignItems={{ md: 'flex-start' }} sx={{ mt: save.error ? 1.5 : 0 }}>
          <TextField
            size="small"
            label={`${meta.classLabel} name`}
            required
            error={nameMissing}
            helperText={nameMissing ? `Enter a ${meta.classLabel.toLowerCase()} name` : undefined}
            {...field('name')}
          />
          <TextField size="small" label={meta.gradeLabel} {...field('gradeLevel')} />
          {tertiary && <TextField size="small" label="Faculty" {...field('faculty')} />}
          {tertiary && <TextField size="small" label="Programme" {...field('program')} />}
          <TextField size="small" label={meta.roomLabel} {...field('room')} />
          <TextField size="small" label={meta.teacherLabel} {...field('teacherName')} />
          {campuses.length > 0 && (
            <TextField size="small" select label="Campus" sx={{ minWidth: 140 }} {...field('campusId')}>
              <MenuItem value="">None</MenuItem>
              {campuses.map((c, i) => <MenuItem key={c._id ?? i} value={c._id ?? ''}>{c.name}</MenuItem>)}
            </TextField>
          )}
          <Button variant="contained" disabled={save.pending} onClick={() => void submit()}>{form.id ? 'Update' : 'Add'}</Button>
          {form.id && <Button onClick={() => { setForm(emptyForm); save.clearError(); }}>Cancel</Button>}
        </Stack>
      </Box>
      <RecordTable
        label={meta.classPlural}
        columns={[
          {
            label: meta.classLabel,
            cell: (klass) => (
              <>
                {klass.name ?? ''}
                {klass.program && <Typography variant="caption" display="block" color="text.secondary">{klass.program}</Typography>}
              </>
            ),
          },
          { label: meta.gradeLabel, cell: (klass) => klass.gradeLevel || '—' },
          ...(tertiary ? [{ label: 'Faculty', cell: (klass: SchoolClass) => klass.faculty || '—' }] : []),
          { label: meta.roomLabel, cell: (klass) => klass.room || '—' },
          { label: meta.teacherLabel, cell: (klass) => klass.teacherName || '—' },
          { label: 'Actions', align: 'right', cell: rowActions },
        ]}
        rows={list}
        rowKey={(klass) => klass._id}
        loading={classes.loading}
        failed={classes.error !== null}
        emptyText={`No ${plural} for ${meta.shortLabel} yet. Use starter templates or add manually.`}
        noMatchText={`No ${plural} match.`}
        paged
        resetKey={activeLevel}
      />
      <Box sx={{ p: 1.5, borderRadius: 2, bgcolor: alpha(meta.accent, 0.08) }}>
        <Typography variant="body2">
          {`Students enrolled in these ${plural} inherit the `}<strong>{meta.label}</strong>{' level automatically.'}
        </Typography>
      </Box>
    </Stack>
  );
}
