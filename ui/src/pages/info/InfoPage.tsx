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
import { useAuthState } from '../../modules/auth/AuthProvider';
import { searchOrgs, type OrgDocument } from '../../modules/orgs/api';

type Step = 'select' | 'create' | 'join';
const NOT_AVAILABLE = 'Not available in desktop app';
const idText = (org: OrgDocument) =>
  typeof org._id === 'string' ? org._id : String((org._id as { $oid?: string } | undefined)?.$oid ?? '');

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

/** "/info": create a company or find one to join. */
export function InfoPage() {
  const { user } = useAuthState();
  const [step, setStep] = useState<Step>('select');
  const [companyName, setCompanyName] = useState('');
  const [search, setSearch] = useState('');
  const [results, setResults] = useState<OrgDocument[]>([]);
  const [selected, setSelected] = useState<OrgDocument | null>(null);
  const [busy, setBusy] = useState(false);
  const [searching, setSearching] = useState(false);
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');

  useEffect(() => {
    const metadata = user?.publicMetadata ?? {};
    if (metadata.role === 'pending' && metadata.pendingCompanyId) {
      setStep('join');
      setSuccess('Your join request is pending approval. You will be notified once approved.');
    }
  }, [user]);

  useEffect(() => {
    if (search.length < 2) {
      setResults([]);
      return;
    }
    const timer = window.setTimeout(async () => {
      setSearching(true);
      try {
        const answer = await searchOrgs(search, 10);
        if (answer.success && answer.data) setResults(answer.data);
      } catch {
        // A failed search keeps the earlier results.
      } finally {
        setSearching(false);
      }
    }, 300);
    return () => window.clearTimeout(timer);
  }, [search]);

  const act = () => {
    setBusy(true);
    setError('');
    setSuccess('');
    setError(NOT_AVAILABLE);
    setBusy(false);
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
            {error && (
              <Alert severity="error">
                <AlertTitle>Error</AlertTitle>
                {error}
              </Alert>
            )}
            {success && (
              <Alert severity="success">
                <AlertTitle>Success</AlertTitle>
                {success}
              </Alert>
            )}
            <Button variant="contained" disabled={busy || !companyName.trim()} onClick={act}>
              {busy ? <CircularProgress size={20} /> : 'Create Company'}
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
                    key={idText(org)}
                    selected={selected !== null && idText(selected) === idText(org)}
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
            {error && (
              <Alert severity="error">
                <AlertTitle>Error</AlertTitle>
                {error}
              </Alert>
            )}
            {success && (
              <Alert severity="success">
                <AlertTitle>Request Submitted</AlertTitle>
                {success}
              </Alert>
            )}
            <Button variant="contained" disabled={busy || !selected} onClick={act}>
              {busy ? <CircularProgress size={20} /> : 'Request to Join'}
            </Button>
          </Box>
        )}
      </Card>
    </Box>
  );
}
