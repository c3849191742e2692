// The device's local users and companies, for the owner: the profile form,
// the merged lists and their removal.
import DeleteOutline from '@mui/icons-material/DeleteOutline';
import {
  Alert, Avatar, Box, Button, Chip, IconButton, List, ListItem, ListItemAvatar,
  ListItemText, Stack, Tab, Tabs, Typography,
} from '@mui/material';
import { useState } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { useCommand } from '../../ui/data/useCommand';
import { useFeedback } from '../../ui/feedback/FeedbackProvider';
import { authDeleteOfflineUser, authListOfflineUsers } from '../auth/api';
import { ProfileForm } from '../profile/ProfileForm';
import { deleteLocalCompany, deleteLocalUser, listLocalCompanies, listLocalUsers } from './api';
import { mergeLocalCompanies, mergeLocalUsers, type LocalCompanyEntry, type LocalUserEntry } from './people';

type Removal = { kind: 'user'; entry: LocalUserEntry } | { kind: 'company'; entry: LocalCompanyEntry };

export interface LocalUsersTabProps {
  userId?: string;
  companyId?: string;
  notify: (severity: 'success' | 'error', text: string) => void;
}

const byName = <T,>(name: (item: T) => string) => (a: T, b: T) => name(a).localeCompare(name(b));

// A read that is refused counts as no rows of its source; only a rejected call fails the load.
async function readLocalPeople(): Promise<ApiResponse<{ users: LocalUserEntry[]; companies: LocalCompanyEntry[] }>> {
  try {
    const [offline, signInCompanies, rows, databaseCompanies] = await Promise.all([
      authListOfflineUsers(), listLocalCompanies(), listLocalUsers(), listLocalCompanies(),
    ]);
    const users = mergeLocalUsers(offline, rows.success ? rows.data ?? [] : []);
    const companies = mergeLocalCompanies(signInCompanies.success ? signInCompanies.data ?? [] : [],
      databaseCompanies.success ? databaseCompanies.data ?? [] : [], users);
    return { success: true, data: { users: users.sort(byName((u) => u.name)), companies: companies.sort(byName((c) => c.name)) } };
  } catch (error) {
    return { success: false, error: errorText(error, 'Failed to load local users') };
  }
}

export function LocalUsersTab({ userId, companyId, notify }: LocalUsersTabProps) {
  const [sub, setSub] = useState(0);
  const { confirm } = useFeedback();
  const people = useCommand(readLocalPeople, []);
  const load = people.reload;
  const users = people.data?.users ?? [];
  const companies = people.data?.companies ?? [];

  const remove = async (removal: Removal) => {
    const asked = removal.kind === 'user'
      ? {
        title: 'Remove local user?',
        message: `Remove ${removal.entry.name} (${removal.entry.email}) from this app? This deletes their sign-in profile and local database record on this device.`,
      }
      : { title: 'Remove local company?', message: `Remove ${removal.entry.name}? This deletes the company record from this device; its members and join requests stay.` };
    if (!(await confirm({ ...asked, confirmLabel: 'Remove' }))) return;
    try {
      const errors: string[] = [];
      if (removal.kind === 'user') {
        const user = removal.entry;
        if (user.id === userId) {
          notify('error', 'You cannot delete your own account while signed in');
          return;
        }
        if (user.signIn) {
          const answer = await authDeleteOfflineUser(user.id);
          if (!answer?.success) errors.push(answer?.error || 'Sign-in profile not removed');
        }
        if (user.database) {
          const answer = await deleteLocalUser(user.id);
          if (!answer.success) errors.push(answer.error || 'Database user not removed');
        }
        notify(errors.length ? 'error' : 'success', errors.length ? errors.join('. ') : `${user.name} removed from this device`);
      } else {
        const company = removal.entry;
        if (company.id === companyId) {
          notify('error', 'Cannot delete your active company while signed in');
          return;
        }
        if (company.database) {
          const answer = await deleteLocalCompany(company.id);
          if (!answer.success) errors.push(answer.error || 'Database company not removed');
        }
        notify(errors.length ? 'error' : 'success', errors.length ? errors.join('. ') : `${company.name} removed from this device`);
      }
    } catch (error) {
      notify('error', errorText(error, 'Delete failed'));
    } finally {
      void load();
    }
  };

  const marks = (entry: { signIn: boolean; database: boolean }) => (
    <>{entry.signIn && <Chip size="small" label="Sign-in" />}{entry.database && <Chip size="small" label="Database" />}</>
  );

  return (
    <Stack spacing={2}>
      <Stack direction="row" justifyContent="space-between" alignItems="center">
        <Box>
          <Typography variant="h6" fontWeight={700}>Local users & companies</Typography>
          <Typography variant="body2" color="text.secondary">Manage sign-in profiles and companies stored on this device (browser storage and local JSON database).</Typography>
        </Box>
        <Button onClick={() => void load()}>Refresh</Button>
      </Stack>
      <Alert severity="warning">Only the organisation owner can see this tab. Deletions are permanent on this device and cannot be undone without a backup.</Alert>
      <Tabs value={sub} onChange={(_, v: number) => setSub(v)}>
        <Tab label="My profile" />
        <Tab label={`Users (${users.length})`} />
        <Tab label={`Companies (${companies.length})`} />
      </Tabs>
      {sub === 0 && <ProfileForm title="Your profile" onMessage={(m) => notify(m.type, m.text)} compact />}
      {sub === 1 && (users.length === 0 ? <Typography color="text.secondary">No local users on this device</Typography> : (
        <List>
          {users.map((user) => (
            <ListItem key={user.id} secondaryAction={
              <IconButton aria-label="Delete user" edge="end" disabled={user.id === userId} onClick={() => void remove({ kind: 'user', entry: user })}><DeleteOutline /></IconButton>}>
              <ListItemAvatar><Avatar>{(user.name[0] ?? 'U').toUpperCase()}</Avatar></ListItemAvatar>
              <ListItemText primary={`${user.name}${user.id === userId ? ' (you)' : ''}`} secondary={
                <Stack component="span" direction="row" spacing={0.5} sx={{ flexWrap: 'wrap' }}>
                  <span>{user.email}</span>{user.role && <Chip size="small" label={user.role} />}{user.companyName && <Chip size="small" label={user.companyName} />}{marks(user)}
                </Stack>} />
            </ListItem>
          ))}
        </List>
      ))}
      {sub === 2 && (companies.length === 0 ? <Typography color="text.secondary">No local companies on this device</Typography> : (
        <List>
          {companies.map((company) => (
            <ListItem key={company.id} secondaryAction={
              <IconButton aria-label="Delete company" edge="end" disabled={company.id === companyId} onClick={() => void remove({ kind: 'company', entry: company })}><DeleteOutline /></IconButton>}>
              <ListItemText primary={`${company.name}${company.id === companyId ? ' (active)' : ''}`} secondary={
                <Stack component="span" direction="row" spacing={0.5}>
                  <span>{company.members} {company.members === 1 ? 'member' : 'members'}</span>{marks(company)}
                </Stack>} />
            </ListItem>
          ))}
        </List>
      ))}
    </Stack>
  );
}
