import AddOutlined from '@mui/icons-material/AddOutlined';
import DeleteOutline from '@mui/icons-material/DeleteOutline';
import {
  alpha, Box, Button, Card, CardContent, Checkbox, FormControlLabel, Grid, IconButton, MenuItem, Stack, Switch, TextField,
  Typography,
} from '@mui/material';
import { useState, type ReactNode } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { useCommandAction } from '../../../ui/data/useCommandAction';
import { useSeededForm } from '../../../ui/data/useSeededForm';
import { FormFailure } from '../../../ui/feedback/FormFailure';
import { getSchoolSettings, updateSchoolSettings } from '../api';
import { educationLevelMeta, educationLevels } from '../level/educationLevels';
import {
  newPeriod, settingsFormOf, settingsInput, settingsProblems, startingSettingsForm, toggleLevel, type SettingsForm,
} from './settingsForm';

const selects: { key: keyof SettingsForm; label: string; choices: [string, string][] }[] = [
  { key: 'timezone', label: 'Time zone', choices: [['Africa/Harare', 'Africa/Harare'], ['Africa/Johannesburg', 'Africa/Johannesburg'], ['UTC', 'UTC']] },
  { key: 'gradingSystem', label: 'Grading', choices: [['Percentage', 'percentage'], ['Letter grades', 'letter'], ['GPA (4.0)', 'gpa_4'], ['GPA (5.0)', 'gpa_5']] },
  { key: 'termStructure', label: 'Calendar', choices: [['Terms', 'terms'], ['Semesters', 'semesters'], ['Trimesters', 'trimesters']] },
];

function SettingsCard({ title, action, children }: { title: string; action?: ReactNode; children: ReactNode }) {
  return (
    <Card variant="outlined">
      <CardContent>
        <Stack direction="row" justifyContent="space-between" alignItems="center" sx={{ mb: 1.5 }}>
          <Typography variant="subtitle1" fontWeight={700}>{title}</Typography>
          {action}
        </Stack>
        {children}
      </CardContent>
    </Card>
  );
}

export function SettingsTab() {
  const [checked, setChecked] = useState(false);
  const stored = useCommand(() => getSchoolSettings(null), []);
  const { form, setForm } = useSeededForm(stored.data ?? undefined, settingsFormOf, startingSettingsForm);
  const save = useCommandAction(updateSchoolSettings, { shown: 'inline', success: 'Settings saved' });
  const problems = checked ? settingsProblems(form) : null;

  const text = (key: keyof SettingsForm) => ({
    value: form[key] as string,
    onChange: (event: { target: { value: string } }) => setForm((current) => ({ ...current, [key]: event.target.value })),
  });
  const setCampus = (index: number, change: Partial<SettingsForm['campuses'][number]>) =>
    setForm((current) => ({
      ...current,
      campuses: current.campuses.map((c, i) => (i === index ? { ...c, ...change } : change.isMain ? { ...c, isMain: false } : c)),
    }));
  const setPeriod = (index: number, change: Partial<SettingsForm['academicCalendar'][number]>) =>
    setForm((current) => ({
      ...current,
      academicCalendar: current.academicCalendar.map((p, i) =>
        i === index ? { ...p, ...change } : change.isCurrent ? { ...p, isCurrent: false } : p,
      ),
    }));

  const submit = async () => {
    setChecked(true);
    if (settingsProblems(form)) return;
    // The save reports a change, so the school's level settings are read again.
    await save.run(settingsInput(form));
  };

  return (
    <Stack spacing={2.5}>
      <Typography variant="body2" color="text.secondary">
        Configure campuses, academic calendar, grading, and education levels. Terms and campuses drive fees, attendance, exams, and reports — no hardcoded school calendar.
      </Typography>
      <SettingsCard title="Institution">
        <Grid container spacing={2}>
          <Grid size={{ xs: 12, md: 6 }}>
            <TextField label="Institution name" placeholder="e.g. Starling Oak Academy" helperText="Shown on dashboards and reports" fullWidth {...text('institutionName')} />
          </Grid>
          <Grid size={{ xs: 12, md: 6 }}><TextField label="Address" multiline rows={2} fullWidth {...text('address')} /></Grid>
          <Grid size={{ xs: 12, md: 4 }}><TextField label="Phone" fullWidth {...text('phone')} /></Grid>
          <Grid size={{ xs: 12, md: 4 }}><TextField label="Email" type="email" fullWidth {...text('email')} /></Grid>
          <Grid size={{ xs: 12, md: 4 }}><TextField label="Accreditation number" fullWidth {...text('accreditationNumber')} /></Grid>
          {selects.map((select) => (
            <Grid key={select.key} size={{ xs: 6, md: 3 }}>
              <TextField select label={select.label} fullWidth {...text(select.key)}>
                {select.choices.map(([shown, value]) => <MenuItem key={value} value={value}>{shown}</MenuItem>)}
              </TextField>
            </Grid>
          ))}
        </Grid>
      </SettingsCard>

      <SettingsCard
        title="Campuses"
        action={
          <Button size="small" startIcon={<AddOutlined />} onClick={() => setForm((c) => ({ ...c, campuses: [...c.campuses, { name: '', address: '', phone: '', isMain: false }] }))}>
            Add campus
          </Button>
        }
      >
        <Typography variant="caption" color="text.secondary" display="block" sx={{ mb: 1 }}>
          Students and classes can be linked to a campus. Leave empty for a single-site school.
        </Typography>
        {form.campuses.length === 0 && <Typography variant="body2" color="text.secondary">No campuses configured yet.</Typography>}
        <Stack spacing={1.5}>
          {form.campuses.map((campus, index) => (
            <Stack key={campus._id ?? `new-${index}`} direction={{ xs: 'column', md: 'row' }} spacing={1.5} alignItems={{ md: 'center' }}>
              <TextField
                size="small"
                label="Name"
                required
                value={campus.name}
                error={!!problems?.campuses[index]}
                helperText={problems?.campuses[index]}
                onChange={(e) => setCampus(index, { name: e.target.value })}
              />
              <TextField size="small" label="Address" value={campus.address ?? ''} onChange={(e) => setCampus(index, { address: e.target.value })} />
              <TextField size="small" label="Phone" value={campus.phone ?? ''} onChange={(e) => setCampus(index, { phone: e.target.value })} />
              <FormControlLabel control={<Switch checked={campus.isMain} onChange={(e) => setCampus(index, { isMain: e.target.checked })} />} label="Main" />
              <IconButton aria-label="Remove campus" onClick={() => setForm((c) => ({ ...c, campuses: c.campuses.filter((_, i) => i !== index) }))}>
                <DeleteOutline />
              </IconButton>
            </Stack>
          ))}
        </Stack>
      </SettingsCard>

      <SettingsCard
        title="Academic calendar"
        action={
          <Button size="small" startIcon={<AddOutlined />} onClick={() => setForm((c) => ({ ...c, academicCalendar: [...c.academicCalendar, newPeriod()] }))}>
            Add period
          </Button>
        }
      >
        <Typography variant="caption" color="text.secondary" display="block" sx={{ mb: 1 }}>
          Define term/semester dates. If empty, the system uses the Calendar structure defaults (terms / semesters / trimesters).
        </Typography>
        {form.academicCalendar.length === 0 && (
          <Typography variant="body2" color="text.secondary">{`No periods configured — using default ${form.termStructure} structure.`}</Typography>
        )}
        <Stack spacing={1.5}>
          {form.academicCalendar.map((period, index) => (
            <Stack key={period._id ?? `new-${index}`} direction={{ xs: 'column', md: 'row' }} spacing={1.5} alignItems={{ md: 'center' }}>
              <TextField size="small" label="Name" required placeholder="Term 1 2026" value={period.name} onChange={(e) => setPeriod(index, { name: e.target.value })} />
              <TextField size="small" label="Start" type="date" slotProps={{ inputLabel: { shrink: true } }} value={period.startDate.slice(0, 10)} onChange={(e) => setPeriod(index, { startDate: e.target.value })} />
              <TextField
                size="small"
                label="End"
                type="date"
                slotProps={{ inputLabel: { shrink: true } }}
                value={period.endDate.slice(0, 10)}
                error={!!problems?.periods[index]}
                helperText={problems?.periods[index]}
                onChange={(e) => setPeriod(index, { endDate: e.target.value })}
              />
              <FormControlLabel control={<Switch checked={period.isCurrent} onChange={(e) => setPeriod(index, { isCurrent: e.target.checked })} />} label="Current" />
              <IconButton aria-label="Remove period" onClick={() => setForm((c) => ({ ...c, academicCalendar: c.academicCalendar.filter((_, i) => i !== index) }))}>
                <DeleteOutline />
              </IconButton>
            </Stack>
          ))}
        </Stack>
      </SettingsCard>

      <SettingsCard title="Education levels offered">
        <Grid container spacing={1.5}>
          {educationLevels.map((level) => {
            const meta = educationLevelMeta[level];
            const ticked = form.enabledLevels.includes(level);
            return (
              <Grid key={level} size={{ xs: 12, md: 4 }}>
                <Box sx={{ border: 1, borderRadius: 2, p: 1, borderColor: ticked ? meta.accent : 'divider', bgcolor: ticked ? alpha(meta.accent, 0.06) : 'transparent' }}>
                  <FormControlLabel
                    control={<Checkbox checked={ticked} onChange={() => setForm((c) => toggleLevel(c, level))} />}
                    label={<Box><Typography fontWeight={600}>{meta.label}</Typography><Typography variant="caption" color="text.secondary">{meta.tagline}</Typography></Box>}
                  />
                </Box>
              </Grid>
            );
          })}
        </Grid>
      </SettingsCard>

      <SettingsCard title="Default level">
        <TextField select label="When adding records" sx={{ minWidth: 240 }} {...text('defaultLevel')}>
          {form.enabledLevels.map((level) => <MenuItem key={level} value={level}>{educationLevelMeta[level].label}</MenuItem>)}
        </TextField>
      </SettingsCard>

      <FormFailure text={save.error} onClose={save.clearError} />
      <Stack direction="row" spacing={2} alignItems="center">
        <Button variant="contained" disabled={save.pending || form.enabledLevels.length === 0} onClick={() => void submit()}>
          {save.pending ? 'Saving…' : 'Save settings'}
        </Button>
        {problems && <Typography color="error.main">Correct the marked fields before saving.</Typography>}
      </Stack>
    </Stack>
  );
}
