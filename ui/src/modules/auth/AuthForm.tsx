// The shared sign-in and registration form of the sign-in and sign-up pages:
// pick a saved profile and type its password, sign in by username or e-mail,
// or create an account.
import { Stack } from '@mui/material';
import { useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router';
import { login, type PublicProfile } from './authService';
import { setOfflineClientSessionAndNotify } from './clientSession';
import { ManualSignInStep } from './ManualSignInStep';
import { PasswordStep } from './PasswordStep';
import { rememberRecentUser } from './recentProfiles';
import type { RegisterFields } from './RegisterForm';
import { RegisterStep } from './RegisterStep';
import type { OfflineUserRecord } from './types';
import { useSignInProfiles } from './useSignInProfiles';
import { WelcomeStep } from './WelcomeStep';
import { FormFailure } from '../../ui/feedback/FormFailure';

export type AuthMode = 'welcome' | 'password' | 'manual' | 'register';

export interface AuthFormProps {
  initialMode?: 'login' | 'register';
  registerOnly?: boolean;
}

const emptyFields: RegisterFields = { firstName: '', lastName: '', email: '', username: '', password: '', companyName: '' };

export function AuthForm({ initialMode = 'login', registerOnly = false }: AuthFormProps) {
  const navigate = useNavigate();
  // The form stays where the user took it when the profiles reload (a sign-out
  // elsewhere is announced), so a choice is never undone.
  const [mode, setMode] = useState<AuthMode>(initialMode === 'register' ? 'register' : 'welcome');
  const saved = useSignInProfiles();
  const [selected, setSelected] = useState<PublicProfile | null>(null);
  const [fields, setFields] = useState<RegisterFields>(emptyFields);
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);

  const setField = (name: keyof RegisterFields, value: string) => setFields((f) => ({ ...f, [name]: value }));

  const enterSignedIn = (record: OfflineUserRecord) => {
    if (record.id) rememberRecentUser(record.id);
    setOfflineClientSessionAndNotify(record);
    navigate('/dashboard');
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
    saved.stopWaiting();
    setMode('register');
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

  const hasProfiles = saved.ordered.length > 0;

  return (
    <Stack spacing={2}>
      <FormFailure text={error} onClose={() => setError('')} />

      {mode === 'welcome' && (
        <WelcomeStep
          profiles={saved.ordered}
          loading={saved.loading}
          badgeOf={saved.badgeOf}
          onChoose={(profile) => {
            setSelected(profile);
            setField('password', '');
            setError('');
            setMode('password');
          }}
          onRegister={openRegister}
          onManual={() => {
            saved.stopWaiting();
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
        <RegisterStep
          fields={fields}
          onField={setField}
          registerOnly={registerOnly}
          onBack={!registerOnly && hasProfiles ? backToProfiles : undefined}
          onSignedIn={enterSignedIn}
        />
      )}
    </Stack>
  );
}
