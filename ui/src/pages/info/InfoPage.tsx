import BusinessIcon from '@mui/icons-material/Business';
import SearchIcon from '@mui/icons-material/Search';
import {
  Alert,
  AlertTitle,
  Box,
  Button,
  Card,
  CardActionArea,
  CircularProgress,
  Divider,
  InputAdornment,
  List,
  ListItemButton,
  ListItemIcon,
  ListItemText,
  TextField,
  Typography,
} from '@mui/material';
import { useEffect, useState } from 'react';
import { useCommand } from '../../ui/data/useCommand';
import { idText } from '../../ui/format/recordText';
import { useAuthState } from '../../modules/auth/AuthProvider';
import { searchOrgs, type OrgDocument } from '../../modules/orgs/api';

type Step = 'select' | 'create' | 'join';
const NOT_AVAILABLE = 'Not available in desktop app';

function ChoiceCard(props: { title: string; text: string; accent: string; onClick: () => void }) {
  return (
    <Card
      variant="outlined"
      sx={{ borderColor: props.accent, transition: 'transform .2s', '&:hover': { transform: 'translateY(-3px)' } }}
    >
      <CardActionArea onClick={props.onClick} sx={{ p: 2 }}>
        <Typography fontWeight={700} sx={{ color: props.accent }}>
          {props.title}
        </Typography>
        <Typography variant="body2" color="text.secondary">
          {props.text}
        </Typography>
      </CardActionArea>
    </Card>
  );
}

/** The organisations found for a search of two letters or more, once typing pauses for 300 ms. */
function useOrgSearch(search: string) {
  const [term, setTerm] = useState(search);
  useEffect(() => {
    const timer = window.setTimeout(() => setTerm(search), 300);
    return () => window.clearTimeout(timer);
  }, [search]);
  // Each answer names its search, so the spinner turns until the typed text's
  // own answer is shown. A failed search keeps the earlier results.
  const found = useCommand(
    term.length >= 2 ? () => searchOrgs(term, 10).then((answer) => ({ ...answer, data: { term, orgs: answer.data ?? [] } })) : null,
    [term],
    { shown: 'inline' },
  );
  const typed = search.length >= 2;
  return { results: typed ? found.data?.orgs ?? [] : [], searching: typed && found.data?.term !== search && found.error === null };
}

function Outcome({ error, success, successTitle }: { error: string; success: string; successTitle: string }) {
  return (
    <>
      {error && (
        <Alert severity="error">
          <AlertTitle>Error</AlertTitle>
          {error}
        </Alert>
      )}
      {success && (
        <Alert severity="success">
          <AlertTitle>{successTitle}</AlertTitle>
          {success}
        </Alert>
      )}
    </>
  );
}

/** "/info": create a company or find one to join. */
export function InfoPage() {
  const { user } = useAuthState();
  const [step, setStep] = useState<Step>('select');
  const [companyName, setCompanyName] = useState('');
  const [search, setSearch] = useState('');
  const { results, searching } = useOrgSearch(search);
  const [selected, setSelected] = useState<OrgDocument | null>(null);
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');

  useEffect(() => {
    const metadata = user?.publicMetadata ?? {};
    if (metadata.role === 'pending' && metadata.pendingCompanyId) {
      setStep('join');
      setSuccess('Your join request is pending approval. You will be notified once approved.');
    }
  }, [user]);

  // Neither step can be taken in the desktop app.
  const act = () => {
    setSuccess('');
    setError(NOT_AVAILABLE);
  };

  return (
    <Box sx={{ minHeight: '100vh', display: 'flex', flexDirection: 'column', alignItems: 'center', p: 2 }}>
      <Box component="img" src="/logo.png" alt="logo" sx={{ width: 150, height: 130, objectFit: 'contain', my: 2 }} />
      <Card sx={{ width: '100%', maxWidth: { sm: 550 }, p: 3 }}>
        <Typography variant="h5" component="h1" fontWeight={700} textAlign="center">
          Welcome! Let's get started
        </Typography>
        <Typography color="text.secondary" textAlign="center">
          Create a new company or join an existing one
        </Typography>
        <Divider sx={{ my: 2 }} />
        {step === 'select' && (
          <Box sx={{ display: 'grid', gap: 2 }}>
            <ChoiceCard
              title="Create New Company"
              text="Start your own company and become the owner"
              accent="#667eea"
              onClick={() => setStep('create')}
            />
            <ChoiceCard
              title="Join Existing Company"
              text="Request to join a company (requires owner approval)"
              accent="#00b894"
              onClick={() => setStep('join')}
            />
          </Box>
        )}
        {step === 'create' && (
          <Box sx={{ display: 'grid', gap: 2 }}>
            <Button onClick={() => setStep('select')} sx={{ justifySelf: 'start' }}>
              ← Back
            </Button>
            <TextField
              label="Company Name"
              placeholder="Enter your company name"
              required
              value={companyName}
              onChange={(e) => setCompanyName(e.target.value)}
            />
            <Outcome error={error} success={success} successTitle="Success" />
            <Button variant="contained" disabled={!companyName.trim()} onClick={act}>
              Create Company
            </Button>
          </Box>
        )}
        {step === 'join' && (
          <Box sx={{ display: 'grid', gap: 2 }}>
            <Button
              onClick={() => {
                setStep('select');
                setSelected(null);
                setSearch('');
              }}
              sx={{ justifySelf: 'start' }}
            >
              ← Back
            </Button>
            <TextField
              label="Search for Company"
              placeholder="Type to search for a company..."
              value={search}
              onChange={(e) => setSearch(e.target.value)}
              slotProps={{
                input: {
                  startAdornment: (
                    <InputAdornment position="start">
                      <SearchIcon />
                    </InputAdornment>
                  ),
                  endAdornment: searching ? <CircularProgress size={16} /> : undefined,
                },
              }}
            />
            <List dense>
              {results.length === 0 ? (
                <Typography variant="body2" color="text.secondary" sx={{ px: 2 }}>
                  {search.length < 2 ? 'Type at least 2 characters to search' : 'No companies found'}
                </Typography>
              ) : (
                results.map((org) => (
                  <ListItemButton
                    key={idText(org._id)}
                    selected={selected !== null && idText(selected._id) === idText(org._id)}
                    onClick={() => {
                      setSelected(org);
                      setError('');
                    }}
                  >
                    <ListItemIcon>
                      <BusinessIcon />
                    </ListItemIcon>
                    <ListItemText primary={typeof org.name === 'string' ? org.name : ''} />
                  </ListItemButton>
                ))
              )}
            </List>
            {selected && (
              <Alert severity="info">
                <AlertTitle>Pending Approval</AlertTitle>
                You will need to wait for the company owner to approve your request before you can access the platform.
              </Alert>
            )}
            <Outcome error={error} success={success} successTitle="Request Submitted" />
            <Button variant="contained" disabled={!selected} onClick={act}>
              Request to Join
            </Button>
          </Box>
        )}
      </Card>
    </Box>
  );
}
