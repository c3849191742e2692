// The card that shows and edits the signed-in user's profile; the profile
// page shows it, and the administration page embeds it compactly.
import PersonIcon from '@mui/icons-material/PersonOutline';
import SaveIcon from '@mui/icons-material/Save';
import { Alert, alpha, Avatar, Box, Button, CircularProgress, InputAdornment, Stack, TextField, Typography } from '@mui/material';
import { useCallback, useEffect, useState } from 'react';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { useCommand } from '../../ui/data/useCommand';
import { useSeededForm } from '../../ui/data/useSeededForm';
import { FormFailure } from '../../ui/feedback/FormFailure';
import { fetchSignedInOfflineUser } from '../auth/authClient';
import { useAuthState } from '../auth/AuthProvider';
import type { ClientUser } from '../auth/types';
import { userDisplayName, userInitial } from '../../ui/format/userText';
import { fetchCurrentProfile, saveCurrentProfile } from './api';
import {
  EMPTY_PROFILE_FORM,
  mergeProfileSources,
  profileFromAccount,
  profileFromClientUser,
  type ProfileFormState,
} from './profileSources';

export interface ProfileMessage {
  type: 'success' | 'error';
  text: string;
}

export interface ProfileFormProps {
  title?: string;
  description?: string;
  onMessage?: (message: ProfileMessage) => void;
  compact?: boolean;
}

interface ProfileRead {
  form: ProfileFormState;
  failure: string | null;
}

// A failed read still shows what the sign-in state and the account know, with
// the failure's text, so nobody takes the form for the stored profile unseen.
async function readProfile(clientUser: ClientUser): Promise<ApiResponse<ProfileRead>> {
  try {
    const [answer, account] = await Promise.all([fetchCurrentProfile(), fetchSignedInOfflineUser()]);
    const profile = answer.success && answer.data ? answer.data : null;
    const failure = !profile && answer.error ? answer.error : null;
    if (failure) console.warn('Profile API:', failure);
    const form = mergeProfileSources(profileFromClientUser(clientUser), account ? profileFromAccount(account) : null, profile as Partial<ProfileFormState> | null);
    return { success: true, data: { form, failure } };
  } catch (error) {
    return { success: true, data: { form: mergeProfileSources(profileFromClientUser(clientUser)), failure: errorText(error, 'Failed to load profile') } };
  }
}

export function ProfileForm({
  title = 'My profile',
  description = 'View and update your account details. Changes are saved on this device and in the local database.',
  onMessage,
  compact = false,
}: ProfileFormProps) {
  const auth = useAuthState();
  const [saving, setSaving] = useState(false);
  const [inlineError, setInlineError] = useState('');

  const report = useCallback(
    (message: ProfileMessage) => {
      if (onMessage) onMessage(message);
      else if (message.type === 'error') setInlineError(message.text);
    },
    [onMessage],
  );

  // Loaded again whenever the signed-in user changes.
  const clientUser = auth.user;
  const read = useCommand(auth.isLoaded && clientUser ? () => readProfile(clientUser) : null, [auth.isLoaded, clientUser]);
  const { form, setForm, reseed } = useSeededForm(read.data?.form, (loaded) => loaded, EMPTY_PROFILE_FORM);
  const loading = clientUser !== null && read.data === undefined;
  useEffect(() => {
    if (read.data?.failure) report({ type: 'error', text: read.data.failure });
    // Once per answer: a parent's new message callback must not repeat it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [read.data]);
  const reset = () => {
    setInlineError('');
    reseed();
    void read.reload();
  };

  const save = async () => {
    if (!form.id) return;
    setSaving(true);
    setInlineError('');
    try {
      const answer = await saveCurrentProfile({
        firstName: form.firstName,
        lastName: form.lastName,
        username: form.username,
        phone: form.phone,
        imageUrl: form.imageUrl,
      });
      if (!answer.success || !answer.data) {
        report({ type: 'error', text: answer.error || 'Failed to save profile' });
        return;
      }
      const saved = answer.data as unknown as Partial<ProfileFormState>;
      setForm((current) => ({ ...current, ...saved }));
      report({ type: 'success', text: 'Profile saved successfully' });
      // The shell reads the signed-in user again; the form then reloads.
      await auth.reload();
    } catch (error) {
      report({ type: 'error', text: errorText(error, 'Failed to save profile') });
    } finally {
      setSaving(false);
    }
  };

  const edit = (key: keyof ProfileFormState) => (event: { target: { value: string } }) =>
    setForm((current) => ({ ...current, [key]: event.target.value }));

  const cardSx = {
    borderRadius: '20px',
    border: 1,
    borderColor: (t: { palette: { divider: string } }) => alpha(t.palette.divider, 0.35),
    bgcolor: (t: { palette: { background: { paper: string } } }) => alpha(t.palette.background.paper, 0.95),
    boxShadow: (t: { palette: { primary: { main: string } } }) => `0 8px 32px ${alpha(t.palette.primary.main, 0.06)}`,
    p: 3,
  };

  if (!auth.isLoaded || loading) {
    return (
      <Box sx={{ ...cardSx, display: 'flex', justifyContent: 'center', py: compact ? 4 : 8 }}>
        <CircularProgress />
      </Box>
    );
  }
  if (!auth.user) {
    return (
      <Box sx={cardSx}>
        <Alert severity="warning">Sign in to view your profile.</Alert>
      </Box>
    );
  }

  const avatarSize = compact ? 56 : 72;
  return (
    <Box sx={cardSx}>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2} alignItems={{ sm: 'center' }} sx={{ mb: 2 }}>
        <Avatar
          src={form.imageUrl.trim() ? form.imageUrl : undefined}
          sx={{ width: avatarSize, height: avatarSize, bgcolor: 'primary.main' }}
        >
          {userInitial(form)}
        </Avatar>
        <Box>
          <Typography variant={compact ? 'h6' : 'h5'} fontWeight={700}>
            {title}
          </Typography>
          <Typography variant="body2" color="text.secondary">
            {description}
          </Typography>
          <Typography variant="body2">
            Signed in as <strong>{userDisplayName(form)}</strong>
          </Typography>
        </Box>
      </Stack>
      <FormFailure text={inlineError} onClose={() => setInlineError('')} sx={{ mb: 2 }} />
      <Box sx={{ display: 'grid', gridTemplateColumns: { xs: '1fr', sm: '1fr 1fr' }, gap: 2 }}>
        <TextField
          label="First name"
          required
          value={form.firstName}
          onChange={edit('firstName')}
          slotProps={{ input: { startAdornment: <InputAdornment position="start"><PersonIcon /></InputAdornment> } }}
        />
        <TextField label="Last name" value={form.lastName} onChange={edit('lastName')} />
        <TextField
          label="Username"
          value={form.username}
          onChange={edit('username')}
          helperText="Optional — used on the sign-in screen"
        />
        <TextField label="Phone" value={form.phone} onChange={edit('phone')} />
        <TextField label="Email" value={form.email} disabled helperText="Email cannot be changed here" />
        <TextField label="Role" value={form.role || 'user'} disabled />
        <TextField label="Company" value={form.companyName || '—'} disabled />
        <TextField
          label="Profile image URL"
          value={form.imageUrl}
          onChange={edit('imageUrl')}
          helperText="Optional avatar image link"
        />
      </Box>
      <Stack direction="row" spacing={1} justifyContent="flex-end" sx={{ mt: 2 }}>
        <Button variant="outlined" disabled={saving} onClick={reset}>
          Reset
        </Button>
        <Button
          variant="contained"
          startIcon={saving ? <CircularProgress size={16} /> : <SaveIcon />}
          disabled={saving || !form.firstName.trim()}
          onClick={() => void save()}
        >
          {saving ? 'Saving…' : 'Save profile'}
        </Button>
      </Stack>
    </Box>
  );
}
