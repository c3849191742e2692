import AutoStoriesOutlined from '@mui/icons-material/AutoStoriesOutlined';
import CheckCircleOutline from '@mui/icons-material/CheckCircleOutline';
import CodeOutlined from '@mui/icons-material/CodeOutlined';
import RocketLaunchOutlined from '@mui/icons-material/RocketLaunchOutlined';
import SearchOutlined from '@mui/icons-material/SearchOutlined';
import SecurityOutlined from '@mui/icons-material/SecurityOutlined';
import SchoolOutlined from '@mui/icons-material/SchoolOutlined';
import { alpha, Accordion, AccordionDetails, AccordionSummary, Box, Button, Chip, Container, List, ListItem, ListItemIcon, ListItemText, Stack, Typography } from '@mui/material';
import ExpandMore from '@mui/icons-material/ExpandMore';
import { Link as RouterLink } from 'react-router';
import { DocCard } from '../../modules/docs/DocCard';

const included = [
  'Step-by-step tutorials for each module',
  'Backup & restore via Settings → .oak archives',
  'Multi-currency setup and exchange rates',
  'Module access control for owners and admins',
  'Common mistakes and best-practice checklists',
];

const topics: [string, string][] = [
  ['Inventory tutorial', '/docs/users#inventory'],
  ['Procurement flow', '/docs/users#procurement'],
  ['Finance review guide', '/docs/users#finance'],
  ['Helpdesk handling', '/docs/users#helpdesk'],
  ['Override file examples', '/docs/developer'],
];

const faq: [string, string][] = [
  ['How do I backup my data?', 'Open Settings → Backup & Restore and export a .oak file; a restore merges new records without overwriting existing data.'],
  ['I cannot see some modules. Why?', 'What you see depends on the modules assigned to you and on your role.'],
  ['Changes are not visible. What should I do?', 'Refresh the page, then confirm that the change was saved and applied.'],
  ['Where should new users begin?', 'Start with the User Guide; open the Developer Guide only for configuration work.'],
];

export function DocsHubPage() {
  return (
    <Container maxWidth="lg" sx={{ py: { xs: 3, md: 5 } }}>
      <Stack spacing={3}>
        <DocCard sx={{ background: 'linear-gradient(135deg, rgba(25,118,210,0.12), rgba(255,255,255,0.6) 60%)' }}>
          <Stack direction="row" gap={1} flexWrap="wrap" sx={{ mb: 2 }}>
            <Chip label="Documentation Hub" color="primary" />
            <Chip label="Security-safe guidance" variant="outlined" />
            <Chip label="Practical tutorials" variant="outlined" />
          </Stack>
          <Typography variant="h3" component="h1" fontWeight={900}>Learn the system fast</Typography>
          <Typography color="text.secondary" sx={{ mt: 1 }}>
            Use this centre to learn the features, onboard your teams and follow each module&apos;s workflows.
          </Typography>
          <Stack direction={{ xs: 'column', sm: 'row' }} gap={1.5} sx={{ mt: 2.5 }}>
            <Button component={RouterLink} to="/docs/users" variant="contained">Start user tutorials</Button>
            <Button component={RouterLink} to="/docs/developer" variant="outlined">Open developer docs</Button>
            <Button component={RouterLink} to="/dashboard" variant="outlined" color="inherit">Back to ERP</Button>
          </Stack>
          <Stack direction="row" spacing={1} alignItems="center" sx={(t) => ({ mt: 2.5, p: 1.5, borderRadius: 2, bgcolor: alpha(t.palette.primary.main, 0.06) })}>
            <SearchOutlined fontSize="small" color="primary" />
            <Typography variant="body2">
              Quick tip: start with User Guide for daily workflows, then open Developer Guide when customization is needed.
            </Typography>
          </Stack>
        </DocCard>

        <Box sx={{ display: 'grid', gap: 3, gridTemplateColumns: { xs: '1fr', md: '1fr 1fr' } }}>
          <DocCard title="Choose your path">
            <Stack spacing={1}>
              <Typography variant="body2"><strong>Users:</strong> module tutorials for your daily work.</Typography>
              <Typography variant="body2"><strong>Developers:</strong> override guides for theme, navigation, templates and workflows.</Typography>
              <Typography variant="body2"><strong>Owners:</strong> both guides, for access management and controlled customisation.</Typography>
            </Stack>
          </DocCard>
          <DocCard title="What this docs hub includes">
            <List dense>
              {included.map((line) => (
                <ListItem key={line} disableGutters>
                  <ListItemIcon sx={{ mr: 1 }}><CheckCircleOutline color="primary" fontSize="small" /></ListItemIcon>
                  <ListItemText primary={line} slotProps={{ primary: { fontWeight: 500 } }} />
                </ListItem>
              ))}
            </List>
          </DocCard>
        </Box>

        <Box sx={{ display: 'grid', gap: 3, gridTemplateColumns: { xs: '1fr', sm: 'repeat(3, 1fr)' } }}>
          {[
            { title: 'Step-by-step tutorials', icon: <AutoStoriesOutlined />, text: 'Every module comes with a short walk-through of its daily tasks.' },
            { title: 'Role-aware guidance', icon: <SecurityOutlined />, text: 'Guides point out what each role can see and do.' },
            { title: 'Fast onboarding', icon: <RocketLaunchOutlined />, text: 'New team members find their first steps in minutes.' },
          ].map((card) => (
            <DocCard key={card.title}>
              <Box sx={(t) => ({ width: 44, height: 44, borderRadius: 2, display: 'grid', placeItems: 'center', color: 'primary.main', bgcolor: alpha(t.palette.primary.main, 0.1), mb: 1.5 })}>
                {card.icon}
              </Box>
              <Typography variant="subtitle1" component="h2" fontWeight={700}>{card.title}</Typography>
              <Typography variant="body2" color="text.secondary">{card.text}</Typography>
            </DocCard>
          ))}
        </Box>

        <Box sx={{ display: 'grid', gap: 3, gridTemplateColumns: { xs: '1fr', md: '1fr 1fr' } }}>
          <DocCard title={<Stack direction="row" spacing={1} alignItems="center"><CodeOutlined color="primary" /><span>Developer Guide</span></Stack>}>
            <Typography variant="body2" color="text.secondary" sx={{ mb: 2 }}>
              Edit UI and templates with the built-in Overrides Editor: file types, validation and troubleshooting.
            </Typography>
            <Button component={RouterLink} to="/docs/developer" variant="contained">Open Developer Docs</Button>
          </DocCard>
          <DocCard title={<Stack direction="row" spacing={1} alignItems="center"><SchoolOutlined color="primary" /><span>User Guide</span></Stack>}>
            <Typography variant="body2" color="text.secondary" sx={{ mb: 2 }}>Module-by-module tutorials for everyday work.</Typography>
            <Button component={RouterLink} to="/docs/users" variant="contained">Open User Docs</Button>
          </DocCard>
        </Box>

        <DocCard title="Popular topics">
          <Stack direction="row" gap={1} flexWrap="wrap">
            {topics.map(([label, to]) => (
              <Button key={label} component={RouterLink} to={to} size="small" variant="outlined">{label}</Button>
            ))}
          </Stack>
        </DocCard>

        <DocCard title="Quick Start">
          <Box component="ol" sx={{ m: 0, pl: 3, '& li': { mb: 0.75 } }}>
            <li><Typography variant="body2">Begin with the User Guide to learn the modules you work in.</Typography></li>
            <li><Typography variant="body2">Use the Developer Guide for override and configuration changes.</Typography></li>
            <li><Typography variant="body2">Share this documentation with your team members.</Typography></li>
          </Box>
        </DocCard>

        <DocCard title="FAQ">
          {faq.map(([question, answer]) => (
            <Accordion key={question}>
              <AccordionSummary expandIcon={<ExpandMore />}><Typography fontWeight={600}>{question}</Typography></AccordionSummary>
              <AccordionDetails><Typography variant="body2" color="text.secondary">{answer}</Typography></AccordionDetails>
            </Accordion>
          ))}
        </DocCard>

        <Typography variant="body2" color="text.secondary">
          Security note: the editor and any developer tools are role-protected. This documentation intentionally avoids sensitive implementation details.
        </Typography>
      </Stack>
    </Container>
  );
}
