import DeleteOutline from '@mui/icons-material/DeleteOutline';
import EditOutlined from '@mui/icons-material/EditOutlined';
import SearchOutlined from '@mui/icons-material/SearchOutlined';
import {
  Box, Button, Chip, IconButton, InputAdornment, Stack, Table, TableBody, TableCell, TableContainer, TableHead, TableRow,
  TextField, Tooltip, Typography,
} from '@mui/material';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { createStudent, deleteStudent, getClasses, getStudents, updateStudent, type SchoolClass, type Student } from '../api';
import { normalizeEducationLevel } from '../level/educationLevels';
import { useLevelMeta, useSchoolLevel } from '../level/SchoolLevelProvider';
import { StudentDialog } from './StudentDialog';
import { emptyStudentForm, matchesSearch, studentFormOf, studentInput, type StudentForm } from './studentForm';

const statusColor = (status: string) => (status === 'active' ? 'success' : status === 'withdrawn' ? 'warning' : 'default');
const capitalised = (text: string) => (text ? text[0].toUpperCase() + text.slice(1) : text);

export function DirectoryTab() {
  const { activeLevel, settings } = useSchoolLevel();
  const meta = useLevelMeta();
  const campuses = settings.campuses ?? [];
  const [students, setStudents] = useState<Student[]>([]);
  const [classes, setClasses] = useState<SchoolClass[]>([]);
  const [search, setSearch] = useState('');
  const [dialog, setDialog] = useState<{ editing: Student | null; initial: StudentForm } | null>(null);

  const reload = useCallback(async () => {
    const [studentAnswer, classAnswer] = await Promise.all([
      getStudents().catch(() => null),
      getClasses(undefined, activeLevel).catch(() => null),
    ]);
    if (studentAnswer?.success && Array.isArray(studentAnswer.data)) setStudents(studentAnswer.data);
    if (classAnswer?.success && Array.isArray(classAnswer.data)) setClasses(classAnswer.data);
  }, [activeLevel]);

  useEffect(() => {
    void reload();
  }, [reload]);

  const shown = useMemo(
    () => students.filter((s) => normalizeEducationLevel(s.educationLevel) === activeLevel && matchesSearch(s, search)),
    [students, activeLevel, search],
  );

  const save = async (form: StudentForm) => {
    const input = studentInput(form, activeLevel);
    const editing = dialog?.editing;
    const answer = await (editing ? updateStudent(editing._id, input) : createStudent(input)).catch(() => null);
    if (answer?.success) {
      setDialog(null);
      await reload();
    }
  };

  const remove = async (student: Student) => {
    if (!window.confirm('Remove this student?')) return;
    await deleteStudent(student._id).catch(() => null);
    await reload();
  };

  return (
    <Stack spacing={2}>
      <Typography variant="body2" color="text.secondary">
        {`${meta.studentLabel} directory · `}<strong>{meta.label}</strong>
      </Typography>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5}>
        <TextField
          size="small"
          fullWidth
          placeholder="Search by name, number, class…"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
          slotProps={{ input: { startAdornment: <InputAdornment position="start"><SearchOutlined /></InputAdornment> } }}
        />
        <Button variant="contained" sx={{ whiteSpace: 'nowrap', flexShrink: 0 }} onClick={() => setDialog({ editing: null, initial: emptyStudentForm })}>
          {`Enrol ${meta.studentLabel.toLowerCase()}`}
        </Button>
      </Stack>
      <TableContainer>
        <Table size="small">
          <TableHead>
            <TableRow>
              <TableCell>Student #</TableCell>
              <TableCell>Name</TableCell>
              <TableCell>{meta.classLabel}</TableCell>
              <TableCell>Guardian</TableCell>
              <TableCell>Status</TableCell>
              <TableCell align="right">Actions</TableCell>
            </TableRow>
          </TableHead>
          <TableBody>
            {shown.length === 0 ? (
              <TableRow><TableCell colSpan={6}>No students yet. Add your first enrolment.</TableCell></TableRow>
            ) : (
              shown.map((student) => (
                <TableRow key={student._id} hover>
                  <TableCell><Chip size="small" variant="outlined" label={student.studentNumber ?? ''} sx={{ fontFamily: 'monospace' }} /></TableCell>
                  <TableCell>{`${student.firstName ?? ''} ${student.lastName ?? ''}`}</TableCell>
                  <TableCell>{student.className || '—'}</TableCell>
                  <TableCell>
                    {student.guardianName || '—'}
                    {student.guardianPhone && <Typography variant="caption" display="block" color="text.secondary">{student.guardianPhone}</Typography>}
                  </TableCell>
                  <TableCell>
                    <Chip size="small" label={capitalised(student.status ?? '')} color={statusColor(student.status ?? '')} />
                  </TableCell>
                  <TableCell align="right">
                    <Box sx={{ whiteSpace: 'nowrap' }}>
                      <Tooltip title="Edit">
                        <IconButton size="small" onClick={() => setDialog({ editing: student, initial: studentFormOf(student) })}><EditOutlined fontSize="small" /></IconButton>
                      </Tooltip>
                      <Tooltip title="Delete">
                        <IconButton size="small" color="error" onClick={() => void remove(student)}><DeleteOutline fontSize="small" /></IconButton>
                      </Tooltip>
                    </Box>
                  </TableCell>
                </TableRow>
              ))
            )}
          </TableBody>
        </Table>
      </TableContainer>
      {dialog && (
        <StudentDialog
          open
          editing={dialog.editing}
          initial={dialog.initial}
          meta={meta}
          classes={classes}
          campuses={campuses}
          onClose={() => setDialog(null)}
          onSave={save}
        />
      )}
    </Stack>
  );
}
