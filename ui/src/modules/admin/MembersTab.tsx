import {
  Avatar, Button, Card, CardContent, Checkbox, Chip, Dialog, DialogActions, DialogContent, DialogTitle, FormControlLabel, Stack, Typography,
} from '@mui/material';
import { useState } from 'react';
import { avatarLetter, displayName, emailOf } from './people';

type Loose = Record<string, unknown>;

export const DEPARTMENT_OPTIONS = [
  ['admissions', 'Admissions', 'Applications & intake'], ['school', 'Students', 'Enrolment & student services'],
  ['academics', 'Academics', 'Structure, timetable & learning'], ['exams', 'Examinations', 'Assessments & results'],
  ['finance', 'Finance', 'Fees, cashier & accounts'], ['staff', 'Human Resources', 'Staff, teachers & payroll'],
  ['library', 'Library', 'Books & loans'], ['hostel', 'Hostels', 'Rooms & allocation'], ['transport', 'Transport', 'Routes & buses'],
  ['assets', 'Inventory & Assets', 'Equipment & supplies'], ['communications', 'Communication', 'Announcements & messaging'],
  ['reports', 'Reports', 'Analytics & exports'],
] as const;

const objectOf = (value: unknown): Loose => (value && typeof value === 'object' && !Array.isArray(value) ? (value as Loose) : {});
const textList = (value: unknown) => (Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : null);

/** The ticked keys a member's dialog starts from. */
export const grantedModules = (member: Loose) =>
  textList(objectOf(member.public_metadata).allowedModules) ?? textList(objectOf(member.publicMetadata).allowedModules) ?? [];

const roleOf = (member: Loose) => (typeof member.role === 'string' && member.role) || (objectOf(member.public_metadata).role as string) || 'user';
const roleColour = (role: string) => (role === 'owner' ? 'error' : role === 'admin' ? 'warning' : role === 'manager' ? 'info' : 'default');

export interface MembersTabProps {
  members: Loose[];
  canManage: boolean;
  onSave: (member: Loose, modules: string[]) => Promise<boolean>;
}

export function MembersTab({ members, canManage, onSave }: MembersTabProps) {
  const [open, setOpen] = useState<Loose | null>(null);
  const [ticked, setTicked] = useState<string[]>([]);
  const [saving, setSaving] = useState(false);
  const save = async () => {
    if (!open) return;
    setSaving(true);
    const done = await onSave(open, ticked);
    setSaving(false);
    if (done) setOpen(null);
  };
  return (
    <Stack spacing={2}>
      <Stack direction="row" spacing={1} alignItems="center">
        <Typography variant="h6" fontWeight={700}>Team Members</Typography>
        <Chip size="small" label={`${members.length} Members`} />
      </Stack>
      {members.length === 0 && <Typography color="text.secondary">No members found</Typography>}
      {members.map((member, index) => {
        const role = roleOf(member);
        const dep = objectOf(member.public_metadata).dep;
        return (
          <Card key={String(member.id ?? member.clerkId ?? index)} variant="outlined">
            <CardContent>
              <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2} alignItems={{ sm: 'center' }}>
                <Avatar src={typeof member.imageUrl === 'string' ? member.imageUrl : undefined}>{avatarLetter(member)}</Avatar>
                <Stack sx={{ flex: 1 }}>
                  <Typography fontWeight={700}>{displayName(member)}</Typography>
                  <Typography variant="body2" color="text.secondary">{emailOf(member) || 'No email'}</Typography>
                </Stack>
                <Chip size="small" color={roleColour(role)} label={role} />
                {typeof dep === 'string' && dep && <Chip size="small" variant="outlined" label={dep} />}
                {canManage && (
                  <Button variant="outlined" onClick={() => { setTicked(grantedModules(member)); setOpen(member); }}>Manage access</Button>
                )}
              </Stack>
            </CardContent>
          </Card>
        );
      })}
      <Dialog open={!!open} onClose={() => setOpen(null)} fullWidth maxWidth="sm">
        <DialogTitle>Department access <Typography component="span" color="text.secondary" sx={{ ml: 1 }}>— {open ? displayName(open) : ''}</Typography></DialogTitle>
        <DialogContent>
          <Typography variant="body2" color="text.secondary" sx={{ mb: 2 }}>
            Choose which departments this user can open. Dashboard is always included. Assigning a department unlocks all pages in that
            workspace. Users without assignments can only access the dashboard until departments are selected here.
          </Typography>
          <Stack>
            {DEPARTMENT_OPTIONS.map(([key, label, caption]) => (
              <FormControlLabel
                key={key}
                control={<Checkbox checked={ticked.includes(key)} onChange={(e) => setTicked(e.target.checked ? [...ticked, key] : ticked.filter((k) => k !== key))} />}
                label={<Stack><Typography>{label}</Typography><Typography variant="caption" color="text.secondary">{caption}</Typography></Stack>}
              />
            ))}
          </Stack>
        </DialogContent>
        <DialogActions sx={{ px: 3, pb: 2 }}>
          <Button onClick={() => setOpen(null)}>Cancel</Button>
          <Button variant="contained" disabled={saving} onClick={() => void save()}>{saving ? 'Saving...' : 'Save'}</Button>
        </DialogActions>
      </Dialog>
    </Stack>
  );
}
