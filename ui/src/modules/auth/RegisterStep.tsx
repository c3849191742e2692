// The register step of the sign-in form: the device's companies to join, the
// checks before the call, and the account's first sign-in. Its failures show
// above the form.
import { Alert, Link, Stack, Typography } from '@mui/material';
import { useState } from 'react';
import { Link as RouterLink } from 'react-router';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { useCommand } from '../../ui/data/useCommand';
import { fetchCompanies, registerCompanyMember, registerCompanyOwner, type CompanySummary } from './authService';
import { RegisterForm, type RegisterFields, type SetupChoice } from './RegisterForm';
import type { OfflineUserRecord } from './types';
import { FormFailure } from '../../ui/feedback/FormFailure';

export interface RegisterStepProps {
  fields: RegisterFields;
  onField: (name: keyof RegisterFields, value: string) => void;
  /** The sign-up page: create a company only, no way back to the profiles. */
  registerOnly: boolean;
  /** Back to the saved profiles, when there are any to go back to. */
  onBack?: () => void;
  onSignedIn: (record: OfflineUserRecord) => void;
}

const loadCompanies = async (): Promise<ApiResponse<CompanySummary[]>> => ({ success: true, data: await fetchCompanies() });

export function RegisterStep({ fields, onField, registerOnly, onBack, onSignedIn }: RegisterStepProps) {
  const [choice, setChoice] = useState<SetupChoice>('create');
  const [selectedCompany, setSelectedCompany] = useState<CompanySummary | null>(null);
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');
  const [busy, setBusy] = useState(false);
  // A failed read offers no company to join; creating one stays open.
  const read = useCommand(loadCompanies, [], { shown: 'inline' });
  const companies = read.error ? [] : (read.data ?? []);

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
      setSuccess('Account created successfully.');
      onSignedIn(record);
    } catch (failure) {
      setError(errorText(failure, 'Registration failed'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <>
      <FormFailure text={error} onClose={() => setError('')} />
      {success && <Alert severity="success">{success}</Alert>}
      <Stack spacing={2}>
        <RegisterForm
          fields={fields}
          onField={onField}
          choice={choice}
          onChoice={setChoice}
          companies={companies}
          selectedCompany={selectedCompany}
          onSelectCompany={setSelectedCompany}
          joinAllowed={!registerOnly && companies.length > 0}
          joinNote={registerOnly ? (
            <>
              {'To join a company on this device, open the '}
              <Link component={RouterLink} to="/sign-in">sign-in page</Link>
              {' and choose “Log in with a new user”.'}
            </>
          ) : 'No company on this device to join yet.'}
          busy={busy}
          onSubmit={() => void register()}
          onBack={onBack}
        />
        {onBack && (
          <Typography variant="body2">
            Already have an account?{' '}
            <Link component="button" type="button" onClick={onBack}>
              Pick your profile
            </Link>
          </Typography>
        )}
      </Stack>
    </>
  );
}
