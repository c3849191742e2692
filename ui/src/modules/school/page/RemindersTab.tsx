import { Alert, Box, Button, Chip, CircularProgress, Snackbar, Stack, TextField, Tooltip, Typography } from '@mui/material';
import { useMemo, useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { RecordTable, type RecordColumn } from '../../../ui/list/RecordTable';
import { getStudents, type Student } from '../api';
import { normalizeEducationLevel } from '../level/educationLevels';
import { useLevelMeta, useSchoolLevel } from '../level/SchoolLevelProvider';
import { openReminderAddress, pause } from '../reminders/openAddress';
import {
  closingToast, defaultCustomNote, defaultMessageTemplate, defaultSubjectTemplate, hasContact, reminderAddress, reminderTarget,
  type ReminderChannel, type ReminderTarget,
} from '../reminders/reminderMessages';

interface Toast {
  open: boolean;
  text: string;
  severity: 'success' | 'warning';
}

const reminderColumns = (classLabel: string): RecordColumn<ReminderTarget>[] => [
  {
    label: 'Student',
    cell: (target) => (
      <>
        {`${target.student.firstName ?? ''} ${target.student.lastName ?? ''}`.trim()}
        <Typography variant="caption" display="block" color="text.secondary">{target.student.studentNumber}</Typography>
      </>
    ),
  },
  { label: classLabel, cell: (target) => target.student.className || '—' },
  { label: 'Guardian', cell: (target) => target.student.guardianName || '—' },
  { label: 'Phone', cell: (target) => target.phone || '—' },
  { label: 'Email', cell: (target) => target.email || '—' },
  {
    label: 'Message preview',
    sx: { maxWidth: 280 },
    cell: (target) => <Tooltip title={target.message}><Typography variant="body2" noWrap>{target.message}</Typography></Tooltip>,
  },
];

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
      <RecordTable label="Fee reminders"
        columns={reminderColumns(meta.classLabel)}
        rows={targets}
        rowKey={(target) => target.student._id}
        emptyText="No active students for this level yet."
      />
      <Snackbar open={toast.open} autoHideDuration={5000} onClose={() => setToast((t) => ({ ...t, open: false }))}>
        <Alert severity={toast.severity} onClose={() => setToast((t) => ({ ...t, open: false }))}>{toast.text}</Alert>
      </Snackbar>
    </Stack>
  );
}
