import { Avatar, Button, Card, CardContent, Checkbox, Chip, FormControlLabel, Stack, Typography } from '@mui/material';
import { useState } from 'react';
import { recordOf } from '../../ui/format/recordText';
import { FormDialog } from '../../ui/dialogs/FormDialog';
import { userDisplayName, userInitial } from '../../ui/format/userText';
import { assignableDepartments } from '../departments/departmentTable';
import { emailOf } from './people';
import type { Row } from '../../api/answers';

const textList = (value: unknown) => (Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : null);

/** The ticked keys a member's dialog starts from. */
const grantedModules = (member: Row) =>
  textList(recordOf(member.public_metadata).allowedModules) ?? textList(recordOf(member.publicMetadata).allowedModules) ?? [];

const roleOf = (member: Row) => (typeof member.role === 'string' && member.role) || (recordOf(member.public_metadata).role as string) || 'user';
const roleColour = (role: string) => (role === 'owner' ? 'error' : role === 'admin' ? 'warning' : role === 'manager' ? 'info' : 'default');

export interface MembersTabProps {
  members: Row[];
  canManage: boolean;
  onSave: (member: Row, modules: string[]) => Promise<boolean>;
}

export function MembersTab({ members, canManage, onSave }: MembersTabProps) {
  const [open, setOpen] = useState<Row | null>(null);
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
        const dep = recordOf(member.public_metadata).dep;
        return (
          <Card key={String(member.id ?? member.clerkId ?? index)} variant="outlined">
            <CardContent>
              <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2} alignItems={{ sm: 'center' }}>
                <Avatar src={typeof member.imageUrl === 'string' ? member.imageUrl : undefined}>{userInitial(member)}</Avatar>
                <Stack sx={{ flex: 1 }}>
                  <Typography fontWeight={700}>{userDisplayName(member)}</Typography>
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
      <FormDialog
        open={!!open}
        title={<>Department access <Typography component="span" color="text.secondary" sx={{ ml: 1 }}>— {open ? userDisplayName(open) : ''}</Typography></>}
        savingLabel="Saving..."
        saving={saving}
        canSave
        onClose={() => setOpen(null)}
        onSave={() => void save()}
      >
        <Typography variant="body2" color="text.secondary">
          Choose which departments this user can open. Dashboard is always included. Assigning a department unlocks all pages in that
          workspace. Users without assignments can only access the dashboard until departments are selected here.
        </Typography>
        <Stack>
          {assignableDepartments.map(({ key, label, subtitle }) => (
            <FormControlLabel
              key={key}
              control={<Checkbox checked={ticked.includes(key)} onChange={(e) => setTicked(e.target.checked ? [...ticked, key] : ticked.filter((k) => k !== key))} />}
              label={<Stack><Typography>{label}</Typography><Typography variant="caption" color="text.secondary">{subtitle}</Typography></Stack>}
            />
          ))}
        </Stack>
      </FormDialog>
    </Stack>
  );
}
