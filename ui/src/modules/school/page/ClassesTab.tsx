import DeleteOutline from '@mui/icons-material/DeleteOutline';
import EditOutlined from '@mui/icons-material/EditOutlined';
import {
  alpha, Box, Button, Chip, IconButton, MenuItem, Stack, Table, TableBody, TableCell, TableContainer, TableHead, TableRow,
  TextField, Tooltip, Typography,
} from '@mui/material';
import { useCallback, useEffect, useState } from 'react';
import { createClass, createClassesFromTemplates, deleteClass, getClasses, updateClass, type SchoolClass } from '../api';
import { useLevelMeta, useSchoolLevel } from '../level/SchoolLevelProvider';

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
const text = (value: unknown) => (typeof value === 'string' ? value : '');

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

export function ClassesTab() {
  const { activeLevel, settings } = useSchoolLevel();
  const meta = useLevelMeta();
  const campuses = settings.campuses ?? [];
  const tertiary = activeLevel === 'tertiary';
  const [classes, setClasses] = useState<SchoolClass[]>([]);
  const [form, setForm] = useState<ClassForm>(emptyForm);
  const [adding, setAdding] = useState(false);

  const reload = useCallback(async () => {
    const answer = await getClasses(undefined, activeLevel).catch(() => null);
    if (answer?.success && Array.isArray(answer.data)) setClasses(answer.data);
  }, [activeLevel]);

  useEffect(() => {
    setForm(emptyForm);
    void reload();
  }, [reload]);

  const field = (key: keyof Omit<ClassForm, 'id'>) => ({
    value: form[key],
    onChange: (event: { target: { value: string } }) => setForm((current) => ({ ...current, [key]: event.target.value })),
  });

  const submit = async () => {
    if (form.name.trim() === '') return;
    const input = classInput(form, activeLevel);
    await (form.id ? updateClass(form.id, input) : createClass(input)).catch(() => null);
    setForm(emptyForm);
    await reload();
  };

  const addStarters = async () => {
    setAdding(true);
    try {
      await createClassesFromTemplates(activeLevel).catch(() => null);
      await reload();
    } finally {
      setAdding(false);
    }
  };

  const remove = async (klass: SchoolClass) => {
    if (!window.confirm('Delete this class?')) return;
    await deleteClass(klass._id).catch(() => null);
    await reload();
  };

  const plural = meta.classPlural.toLowerCase();
  const columns = tertiary ? 6 : 5;

  return (
    <Stack spacing={2}>
      <Typography variant="body2" color="text.secondary">
        {`${meta.classPlural} for `}<strong>{meta.label}</strong>{' — forms, streams, rooms, and teachers.'}
      </Typography>
      <Stack direction="row" spacing={1} alignItems="center" flexWrap="wrap" useFlexGap>
        <Button variant="outlined" disabled={adding} onClick={() => void addStarters()}>
          {adding ? 'Adding…' : `Add ${meta.label} starter ${plural}`}
        </Button>
        {meta.gradeSuggestions.slice(0, 4).map((grade) => (
          <Chip key={grade} label={grade} size="small" onClick={() => setForm((current) => ({ ...current, gradeLevel: grade }))} />
        ))}
      </Stack>
      <Box sx={{ border: 1, borderColor: 'divider', borderRadius: 2, p: 2 }}>
        <Stack direction={{ xs: 'column', md: 'row' }} spacing={1.5} alignItems={{ md: 'center' }}>
          <TextField size="small" label={`${meta.classLabel} name`} required {...field('name')} />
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
          <Button variant="contained" onClick={() => void submit()}>{form.id ? 'Update' : 'Add'}</Button>
          {form.id && <Button onClick={() => setForm(emptyForm)}>Cancel</Button>}
        </Stack>
      </Box>
      <TableContainer>
        <Table size="small">
          <TableHead>
            <TableRow>
              <TableCell>{meta.classLabel}</TableCell>
              <TableCell>{meta.gradeLabel}</TableCell>
              {tertiary && <TableCell>Faculty</TableCell>}
              <TableCell>{meta.roomLabel}</TableCell>
              <TableCell>{meta.teacherLabel}</TableCell>
              <TableCell align="right">Actions</TableCell>
            </TableRow>
          </TableHead>
          <TableBody>
            {classes.length === 0 ? (
              <TableRow>
                <TableCell colSpan={columns + 1}>{`No ${plural} for ${meta.shortLabel} yet. Use starter templates or add manually.`}</TableCell>
              </TableRow>
            ) : (
              classes.map((klass) => (
                <TableRow key={klass._id} hover>
                  <TableCell>
                    {klass.name ?? ''}
                    {klass.program && <Typography variant="caption" display="block" color="text.secondary">{klass.program}</Typography>}
                  </TableCell>
                  <TableCell>{klass.gradeLevel || '—'}</TableCell>
                  {tertiary && <TableCell>{klass.faculty || '—'}</TableCell>}
                  <TableCell>{klass.room || '—'}</TableCell>
                  <TableCell>{klass.teacherName || '—'}</TableCell>
                  <TableCell align="right">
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
                        <IconButton size="small" color="error" onClick={() => void remove(klass)}><DeleteOutline fontSize="small" /></IconButton>
                      </Tooltip>
                    </Box>
                  </TableCell>
                </TableRow>
              ))
            )}
          </TableBody>
        </Table>
      </TableContainer>
      <Box sx={{ p: 1.5, borderRadius: 2, bgcolor: alpha(meta.accent, 0.08) }}>
        <Typography variant="body2">
          {`Students enrolled in these ${plural} inherit the `}<strong>{meta.label}</strong>{' level automatically.'}
        </Typography>
      </Box>
    </Stack>
  );
}
