// The shared sign-in and registration form of the sign-in and sign-up pages:
// pick a saved profile and type its password, sign in by username or e-mail,
// or create an account.
import { Alert, Link, Stack, Typography } from '@mui/material';
import { useCallback, useEffect, useMemo, useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router';
import { authGetCurrentUser } from './api';
import {
  fetchCompanies,
  fetchPublicProfiles,
  login,
  registerCompanyMember,
  registerCompanyOwner,
  type CompanySummary,
  type PublicProfile,
} from './authService';
import { OFFLINE_AUTH_CHANGED_EVENT, setOfflineClientSessionAndNotify } from './clientSession';
import { ManualSignInStep } from './ManualSignInStep';
import { PasswordStep } from './PasswordStep';
import type { ProfileBadge } from './ProfilePicker';
import { getRecentUserIds, rememberRecentUser } from './recentProfiles';
import { RegisterForm, type RegisterFields, type SetupChoice } from './RegisterForm';
import type { OfflineUserRecord } from './types';
import { WelcomeStep } from './WelcomeStep';

export type AuthMode = 'welcome' | 'password' | 'manual' | 'register';

export interface AuthFormProps {
  initialMode?: 'login' | 'register';
  registerOnly?: boolean;
}

const LOADING_TIMEOUT_MS = 6000;
const emptyFields: RegisterFields = { firstName: '', lastName: '', email: '', username: '', password: '', companyName: '' };

/** Recent accounts first, then the others by display name. */
export function orderProfiles(profiles: PublicProfile[], recent: string[]): PublicProfile[] {
  const rank = (id: string) => {
    const index = recent.indexOf(id);
    return index < 0 ? 999 : index;
  };
  return [...profiles].sort((a, b) => rank(a.id) - rank(b.id) || a.displayName.localeCompare(b.displayName));
}

export function AuthForm({ initialMode = 'login', registerOnly = false }: AuthFormProps) {
  const navigate = useNavigate();
  const [mode, setMode] = useState<AuthMode>(initialMode === 'register' ? 'register' : 'welcome');
  const [profiles, setProfiles] = useState<PublicProfile[]>([]);
  const [currentUserId, setCurrentUserId] = useState<string | null>(null);
  const [selected, setSelected] = useState<PublicProfile | null>(null);
  const [fields, setFields] = useState<RegisterFields>(emptyFields);
  const [choice, setChoice] = useState<SetupChoice>('create');
  const [companies, setCompanies] = useState<CompanySummary[]>([]);
  const [selectedCompany, setSelectedCompany] = useState<CompanySummary | null>(null);
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');
  const [loading, setLoading] = useState(true);
  const [busy, setBusy] = useState(false);

  const loadCompanies = useCallback(async () => {
    try {
      setCompanies(await fetchCompanies());
    } catch {
      setCompanies([]);
    }
  }, []);

  const load = useCallback(async () => {
    try {
      const [list, current] = await Promise.all([fetchPublicProfiles(), authGetCurrentUser()]);
      setProfiles(list);
      setCurrentUserId(current?.user?.id ?? null);
      if (initialMode === 'register') {
        setMode('register');
        setChoice('create');
        await loadCompanies();
      }
      // Otherwise the form stays where the user took it: the list also reloads
      // when a sign-out elsewhere is announced, which must not undo a choice.
    } catch {
      setProfiles([]);
      setCurrentUserId(null);
    } finally {
      setLoading(false);
    }
  }, [initialMode, loadCompanies]);

  useEffect(() => {
    const timer = window.setTimeout(() => setLoading(false), LOADING_TIMEOUT_MS);
    void load();
    const onChange = () => void load();
    window.addEventListener(OFFLINE_AUTH_CHANGED_EVENT, onChange);
    return () => {
      window.clearTimeout(timer);
      window.removeEventListener(OFFLINE_AUTH_CHANGED_EVENT, onChange);
    };
  }, [load]);

  const recent = useMemo(() => getRecentUserIds(), [profiles]);
  const ordered = useMemo(() => orderProfiles(profiles, recent), [profiles, recent]);
  const badgeOf = (profile: PublicProfile): ProfileBadge => {
    if (profile.id === currentUserId) return 'Last active';
    if (profile.id === recent[0]) return 'Recent';
    return null;
  };

  const setField = (name: keyof RegisterFields, value: string) => setFields((f) => ({ ...f, [name]: value }));

  const enterSignedIn = (record: OfflineUserRecord) => {
    if (record.id) rememberRecentUser(record.id);
    setOfflineClientSessionAndNotify(record);
  };

  const signIn = async (identifier: string, password: string) => {
    setBusy(true);
    try {
      const record = await login(identifier, password);
      if (!record) {
        setError('Incorrect password. Try again.');
        return;
      }
      enterSignedIn(record);
      navigate('/dashboard');
    } catch (failure) {
      setError(`Login failed: ${failure instanceof Error ? failure.message : String(failure)}`);
    } finally {
      setBusy(false);
    }
  };

  const backToProfiles = () => {
    setSelected(null);
    setField('password', '');
    setError('');
    setMode('welcome');
  };

  const openRegister = () => {
    setError('');
    setSuccess('');
    setLoading(false);
    setMode('register');
    void loadCompanies();
  };

  const register = async () => {
    setError('');
    setSuccess('');
    setBusy(true);
    try {
      const details = {
        email: fields.email,
        password: fields.password,
        username: fields.username,
        firstName: fields.firstName,
        lastName: fields.lastName,
      };
      let record: OfflineUserRecord;
      if (choice === 'create') {
        if (!fields.companyName.trim()) {
          setError('Company name is required');
          return;
        }
        record = await registerCompanyOwner(details, fields.companyName);
      } else {
        if (!selectedCompany) {
          setError('Select a company to join');
          return;
        }
        record = await registerCompanyMember(details, selectedCompany);
      }
      enterSignedIn(record);
      setSuccess('Account created successfully.');
      navigate('/dashboard');
    } catch (failure) {
      const message = failure instanceof Error ? failure.message : typeof failure === 'string' ? failure : '';
      setError(message || 'Registration failed');
    } finally {
      setBusy(false);
    }
  };

  const submitPassword = (event: FormEvent) => {
    event.preventDefault();
    if (!selected) return;
    setError('');
    void signIn(selected.loginIdentifier, fields.password);
  };

  const submitManual = (event: FormEvent) => {
    event.preventDefault();
    setError('');
    void signIn(fields.email, fields.password);
  };

  const hasProfiles = profiles.length > 0;

  return (
    <Stack spacing={2}>
      {error && (
        <Alert severity="error" onClose={() => setError('')}>
          {error}
        </Alert>
      )}
      {success && <Alert severity="success">{success}</Alert>}

      {mode === 'welcome' && (
        <WelcomeStep
          profiles={ordered}
          loading={loading}
          badgeOf={badgeOf}
          onChoose={(profile) => {
            setSelected(profile);
            setField('password', '');
            setError('');
            setMode('password');
          }}
          onRegister={openRegister}
          onManual={() => {
            setLoading(false);
            setFields((f) => ({ ...f, email: '', password: '' }));
            setError('');
            setMode('manual');
          }}
        />
      )}

      {mode === 'password' && selected && (
        <PasswordStep
          profile={selected}
          password={fields.password}
          onPassword={(value) => setField('password', value)}
          busy={busy}
          onSubmit={submitPassword}
          onBack={backToProfiles}
        />
      )}

      {mode === 'manual' && (
        <ManualSignInStep
          identifier={fields.email}
          password={fields.password}
          onIdentifier={(value) => setField('email', value)}
          onPassword={(value) => setField('password', value)}
          busy={busy}
          onSubmit={submitManual}
          onBack={hasProfiles ? backToProfiles : undefined}
          onRegister={openRegister}
        />
      )}

      {mode === 'register' && (
        <Stack spacing={2}>
          <RegisterForm
            fields={fields}
            onField={setField}
            choice={choice}
            onChoice={setChoice}
            companies={companies}
            selectedCompany={selectedCompany}
            onSelectCompany={setSelectedCompany}
            joinAllowed={!registerOnly && companies.length > 0}
            busy={busy}
            onSubmit={() => void register()}
            onBack={!registerOnly && hasProfiles ? backToProfiles : undefined}
          />
          {!registerOnly && hasProfiles && (
            <Typography variant="body2">
              Already have an account?{' '}
              <Link component="button" type="button" onClick={backToProfiles}>
                Pick your profile
              </Link>
            </Typography>
          )}
        </Stack>
      )}
    </Stack>
  );
}
