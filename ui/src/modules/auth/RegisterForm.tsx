// The register mode of the sign-in form: a new owner with a new company, or a
// member who asks to join a company of the device.
import { Autocomplete, Box, Button, Stack, TextField, Typography } from '@mui/material';
import type { FormEvent, ReactNode } from 'react';
import type { CompanySummary } from './authService';

export type SetupChoice = 'create' | 'join';

export interface RegisterFields {
  firstName: string;
  lastName: string;
  email: string;
  username: string;
  password: string;
  companyName: string;
}

export interface RegisterFormProps {
  fields: RegisterFields;
  onField: (name: keyof RegisterFields, value: string) => void;
  choice: SetupChoice;
  onChoice: (choice: SetupChoice) => void;
  companies: CompanySummary[];
  selectedCompany: CompanySummary | null;
  onSelectCompany: (company: CompanySummary | null) => void;
  joinAllowed: boolean;
  /** Says where joining is, or why it cannot be chosen, while "Join company" is disabled. */
  joinNote?: ReactNode;
  busy: boolean;
  onSubmit: () => void;
  onBack?: () => void;
}

export function RegisterForm(props: RegisterFormProps) {
  const { fields, onField, choice, onChoice, busy } = props;
  const submit = (event: FormEvent) => {
    event.preventDefault();
    props.onSubmit();
  };
  const field = (name: keyof RegisterFields) => ({
    value: fields[name],
    onChange: (event: { target: { value: string } }) => onField(name, event.target.value),
  });
  return (
    <Box component="form" onSubmit={submit}>
      <Stack spacing={2}>
        {props.onBack && (
          <Button onClick={props.onBack} sx={{ alignSelf: 'flex-start' }}>
            Back
          </Button>
        )}
        <Box>
          <Typography variant="h6" fontWeight={700}>
            Create account
          </Typography>
          <Typography variant="body2" color="text.secondary">
            Set up a local account and create or join a company.
          </Typography>
        </Box>
        <Box>
          <Typography variant="caption" color="text.secondary">
            Account setup
          </Typography>
          <Stack direction="row" spacing={1}>
            <Button fullWidth variant={choice === 'create' ? 'contained' : 'outlined'} onClick={() => onChoice('create')}>
              Create company
            </Button>
            <Button
              fullWidth
              variant={choice === 'join' ? 'contained' : 'outlined'}
              disabled={!props.joinAllowed}
              aria-describedby={!props.joinAllowed && props.joinNote ? 'join-company-note' : undefined}
              onClick={() => onChoice('join')}
            >
              Join company
            </Button>
          </Stack>
          {!props.joinAllowed && props.joinNote && (
            <Typography id="join-company-note" variant="body2" color="text.secondary" sx={{ mt: 0.75 }}>
              {props.joinNote}
            </Typography>
          )}
        </Box>
        <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2}>
          <TextField label="First name" fullWidth {...field('firstName')} />
          <TextField label="Last name" fullWidth {...field('lastName')} />
        </Stack>
        <TextField label="Email" type="email" required autoComplete="email" {...field('email')} />
        <TextField label="Username" required autoComplete="username" {...field('username')} />
        <TextField label="Password" type="password" required autoComplete="new-password" {...field('password')} />
        {choice === 'create' ? (
          <TextField
            label="Company name"
            required
            helperText="Creates your organisation and company ID"
            {...field('companyName')}
          />
        ) : (
          <Autocomplete
            options={props.companies}
            value={props.selectedCompany}
            onChange={(_, company) => props.onSelectCompany(company)}
            getOptionLabel={(company) => `${company.name} (${company.id})`}
            isOptionEqualToValue={(a, b) => a.id === b.id}
            renderInput={(params) => <TextField {...params} label="Select company to join" required />}
          />
        )}
        <Button type="submit" variant="contained" size="large" disabled={busy}>
          {busy ? 'Creating account…' : 'Create account'}
        </Button>
      </Stack>
    </Box>
  );
}
