import { Alert, Box, Button, Chip, CircularProgress, Snackbar, Stack, Table, TableBody, TableCell, TableContainer, TableHead, TableRow, TextField, Tooltip, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { getStudents, type Student } from '../api';
import { normalizeEducationLevel } from '../level/educationLevels';
import { useLevelMeta, useSchoolLevel } from '../level/SchoolLevelProvider';
import { openReminderAddress, pause } from '../reminders/openAddress';
import {
  closingToast, defaultCustomNote, defaultMessageTemplate, defaultSubjectTemplate, hasContact, reminderAddress, reminderTarget,
  type ReminderChannel,
} from '../reminders/reminderMessages';

interface Toast {
  open: boolean;
  text: string;
  severity: 'success' | 'warning';
}

export function RemindersTab() {
  const { activeLevel } = useSchoolLevel();
  const meta = useLevelMeta();
  const list = useCommand(() => getStudents(undefined, 'active'), []);
  const students: Student[] = Array.isArray(list.data) ? list.data : [];
  const { loading, reload: load } = list;
  const [message, setMessage] = useState(defaultMessageTemplate);
  const [subject, setSubject] = useState(defaultSubjectTemplate);
  const [customNote, setCustomNote] = useState(defaultCustomNote);
  const [sending, setSending] = useState(false);
  const [toast, setToast] = useState<Toast>({ open: false, text: '', severity: 'success' });

  const targets = useMemo(
    () =>
      students
        .filter((s) => normalizeEducationLevel(s.educationLevel) === activeLevel && s.status === 'active')
        .map((s) => reminderTarget(s, meta, { message, subject, customNote })),
    [students, activeLevel, meta, message, subject, customNote],
  );

  const send = async (channel: ReminderChannel) => {
    const reachable = targets.filter((t) => hasContact(channel, t));
    if (reachable.length === 0) {
      setToast({ open: true, severity: 'warning', text: `No ${channel} contact details found for the selected students.` });
      return;
    }
    setSending(true);
    let opened = 0;
    for (let i = 0; i < reachable.length; i += 1) {
      if (openReminderAddress(reminderAddress(channel, reachable[i]))) opened += 1;
      if (i < reachable.length - 1) await pause(120);
    }
    setSending(false);
    setToast({ open: true, ...closingToast(channel, opened, reachable.length) });
  };

  if (loading) return <Box sx={{ display: 'grid', placeItems: 'center', py: 6 }}><CircularProgress size={32} /></Box>;

  return (
    <Stack spacing={2}>
      <Stack direction="row" justifyContent="space-between" alignItems="center">
        <Typography variant="body2" color="text.secondary">Send guardian reminders from student contacts. Messages are personalized per student.</Typography>
        <Button size="small" onClick={() => void load()}>Refresh students</Button>
      </Stack>
      <TextField label="Email subject template" value={subject} onChange={(e) => setSubject(e.target.value)} fullWidth />
      <TextField label="Message template" multiline rows={4} value={message} onChange={(e) => setMessage(e.target.value)} fullWidth />
      <TextField label="Custom note" value={customNote} onChange={(e) => setCustomNote(e.target.value)} fullWidth />
      <Stack direction="row" spacing={1} flexWrap="wrap" useFlexGap>
        <Chip label={`Students: ${targets.length}`} />
        <Chip label={`With phone: ${targets.filter((t) => t.phone !== '').length}`} />
        <Chip label={`With email: ${targets.filter((t) => t.email !== '').length}`} />
        <Chip variant="outlined" label="Placeholders: {{guardianName}} {{studentName}} {{studentNumber}} {{className}} {{customNote}}" />
      </Stack>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5}>
        <Button variant="contained" color="success" disabled={sending} onClick={() => void send('whatsapp')}>Send all via WhatsApp</Button>
        <Button variant="contained" color="primary" disabled={sending} onClick={() => void send('sms')}>Send all via SMS</Button>
        <Button variant="contained" color="secondary" disabled={sending} onClick={() => void send('email')}>Send all via Email</Button>
      </Stack>
      <TableContainer>
        <Table size="small">
          <TableHead>
            <TableRow>
              <TableCell>Student</TableCell>
              <TableCell>{meta.classLabel}</TableCell>
              <TableCell>Guardian</TableCell>
              <TableCell>Phone</TableCell>
              <TableCell>Email</TableCell>
              <TableCell>Message preview</TableCell>
            </TableRow>
          </TableHead>
          <TableBody>
            {targets.length === 0 ? (
              <TableRow><TableCell colSpan={6}>No active students for this level yet.</TableCell></TableRow>
            ) : (
              targets.map((t) => (
                <TableRow key={t.student._id}>
                  <TableCell>
                    {`${t.student.firstName ?? ''} ${t.student.lastName ?? ''}`.trim()}
                    <Typography variant="caption" display="block" color="text.secondary">{t.student.studentNumber}</Typography>
                  </TableCell>
                  <TableCell>{t.student.className || '—'}</TableCell>
                  <TableCell>{t.student.guardianName || '—'}</TableCell>
                  <TableCell>{t.phone || '—'}</TableCell>
                  <TableCell>{t.email || '—'}</TableCell>
                  <TableCell sx={{ maxWidth: 280 }}>
                    <Tooltip title={t.message}>
                      <Typography variant="body2" noWrap>{t.message}</Typography>
                    </Tooltip>
                  </TableCell>
                </TableRow>
              ))
            )}
          </TableBody>
        </Table>
      </TableContainer>
      <Snackbar open={toast.open} autoHideDuration={5000} onClose={() => setToast((t) => ({ ...t, open: false }))}>
        <Alert severity={toast.severity} onClose={() => setToast((t) => ({ ...t, open: false }))}>{toast.text}</Alert>
      </Snackbar>
    </Stack>
  );
}
