import AssignmentTurnedInOutlined from '@mui/icons-material/AssignmentTurnedInOutlined';
import BarChartOutlined from '@mui/icons-material/BarChartOutlined';
import CheckCircleOutline from '@mui/icons-material/CheckCircleOutline';
import ComputerOutlined from '@mui/icons-material/ComputerOutlined';
import CurrencyExchangeOutlined from '@mui/icons-material/CurrencyExchangeOutlined';
import DashboardOutlined from '@mui/icons-material/DashboardOutlined';
import ExpandMore from '@mui/icons-material/ExpandMore';
import FactCheckOutlined from '@mui/icons-material/FactCheckOutlined';
import GroupsOutlined from '@mui/icons-material/GroupsOutlined';
import Inventory2Outlined from '@mui/icons-material/Inventory2Outlined';
import NotificationsNoneOutlined from '@mui/icons-material/NotificationsNoneOutlined';
import PaymentsOutlined from '@mui/icons-material/PaymentsOutlined';
import PointOfSaleOutlined from '@mui/icons-material/PointOfSaleOutlined';
import ReceiptLongOutlined from '@mui/icons-material/ReceiptLongOutlined';
import ShoppingCartCheckoutOutlined from '@mui/icons-material/ShoppingCartCheckoutOutlined';
import SupportAgentOutlined from '@mui/icons-material/SupportAgentOutlined';
import TaskAltOutlined from '@mui/icons-material/TaskAltOutlined';
import AccountBalanceWalletOutlined from '@mui/icons-material/AccountBalanceWalletOutlined';
import BadgeOutlined from '@mui/icons-material/BadgeOutlined';
import WarningAmberOutlined from '@mui/icons-material/WarningAmberOutlined';
import type { SvgIconComponent } from '@mui/icons-material';
import { Accordion, AccordionDetails, AccordionSummary, Box, Button, Chip, Container, Divider, Link, List, ListItem, ListItemIcon, ListItemText, Stack, Typography } from '@mui/material';
import { useEffect, useState, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { DocCard } from '../../modules/docs/DocCard';
import { tutorials } from '../../modules/docs/userTutorials';

const icons: Record<string, SvgIconComponent> = {
  dashboard: DashboardOutlined, pos: PointOfSaleOutlined, finance: AccountBalanceWalletOutlined, inventory: Inventory2Outlined,
  procurement: ShoppingCartCheckoutOutlined, tasks: AssignmentTurnedInOutlined, crm: GroupsOutlined, hr: BadgeOutlined,
  payroll: PaymentsOutlined, it: ComputerOutlined, helpdesk: SupportAgentOutlined, reports: BarChartOutlined,
  audit: FactCheckOutlined, logs: ReceiptLongOutlined, notifications: NotificationsNoneOutlined, currency: CurrencyExchangeOutlined,
};

function IconList({ items, icon }: { items: string[]; icon: ReactNode }) {
  return (
    <List dense>
      {items.map((item) => (
        <ListItem key={item} disableGutters>
          <ListItemIcon sx={{ mr: 1 }}>{icon}</ListItemIcon>
          <ListItemText primary={item} slotProps={{ primary: { fontWeight: 400 } }} />
        </ListItem>
      ))}
    </List>
  );
}

const sub = (text: string) => <Typography variant="subtitle2" fontWeight={700} sx={{ mt: 1.5 }}>{text}</Typography>;

/** Scrolls to the anchor of the address, which the router does not do itself. */
function useHashScroll() {
  const { hash } = useLocation();
  useEffect(() => {
    if (!hash) return;
    document.getElementById(decodeURIComponent(hash.slice(1)))?.scrollIntoView();
  }, [hash]);
}

export function UserGuidePage() {
  const [open, setOpen] = useState<Record<string, boolean>>({ inventory: true });
  useHashScroll();
  return (
    <Container maxWidth="lg" sx={{ py: { xs: 3, md: 5 } }}>
      <Stack spacing={3}>
        <DocCard sx={{ background: 'linear-gradient(135deg, rgba(10,167,117,0.14), rgba(255,255,255,0.6) 60%)' }}>
          <Stack direction="row" gap={1} flexWrap="wrap" sx={{ mb: 2 }}>
            <Chip label="User Tutorials" color="primary" />
            <Chip label="Module-by-module learning" variant="outlined" />
            <Chip label="Security-safe guidance" variant="outlined" />
          </Stack>
          <Typography variant="h3" component="h1" fontWeight={900}>Master daily operations faster</Typography>
          <Typography color="text.secondary" sx={{ mt: 1 }}>Short, practical walk-throughs of every module you work in.</Typography>
          <Stack direction={{ xs: 'column', sm: 'row' }} gap={1.5} sx={{ mt: 2.5 }}>
            <Button href="#inventory" variant="contained">Start with inventory</Button>
            <Button href="#dashboard" variant="outlined">Open module index</Button>
          </Stack>
        </DocCard>

        <DocCard title="Before you start">
          <Typography variant="body2">If a module is missing from your menu, it may not be assigned to you yet.</Typography>
          <Box component="ul" sx={{ pl: 3, mb: 0 }}>
            <li><Typography variant="body2">Owners usually have every module.</Typography></li>
            <li><Typography variant="body2">Other users see only the modules assigned to them.</Typography></li>
            <li><Typography variant="body2">Screens can differ between organisations through per-company customisation.</Typography></li>
          </Box>
        </DocCard>

        <DocCard title="Quick module index">
          <Typography variant="body2">Jump directly to a tutorial section:</Typography>
          <Divider sx={{ my: 1.5 }} />
          <Stack direction="row" gap={1} flexWrap="wrap">
            {tutorials.map((tutorial) => (
              <Link key={tutorial.id} href={`#${tutorial.id}`} variant="body2" sx={{ border: 1, borderColor: 'divider', borderRadius: 2, px: 1.25, py: 0.5 }}>
                {tutorial.title}
              </Link>
            ))}
          </Stack>
        </DocCard>

        <Box>
          {tutorials.map((tutorial) => {
            const Icon = icons[tutorial.id] ?? DashboardOutlined;
            return (
              <Accordion
                key={tutorial.id}
                id={tutorial.id}
                expanded={!!open[tutorial.id]}
                onChange={(_, expanded) => setOpen((state) => ({ ...state, [tutorial.id]: expanded }))}
                sx={{ scrollMarginTop: '96px', borderRadius: 3, mb: 1.5, boxShadow: '0 1px 3px rgba(16,24,40,0.04)' }}
              >
                <AccordionSummary expandIcon={<ExpandMore />} id={`${tutorial.id}-header`} aria-controls={`${tutorial.id}-content`}>
                  <Stack direction="row" spacing={1.5} alignItems="center">
                    <Box sx={{ width: 40, height: 40, borderRadius: 2, display: 'grid', placeItems: 'center', color: 'primary.main', bgcolor: 'rgba(10,167,117,0.14)', flexShrink: 0 }}>
                      <Icon />
                    </Box>
                    <Box>
                      <Typography variant="h6" component="h2" fontWeight={900}>{tutorial.title}</Typography>
                      <Typography variant="body2" color="text.secondary">{tutorial.summary}</Typography>
                    </Box>
                  </Stack>
                </AccordionSummary>
                <AccordionDetails id={`${tutorial.id}-content`}>
                  <Typography variant="body2"><strong>When to use:</strong> {tutorial.when}</Typography>
                  {sub('What you can do')}
                  <IconList items={tutorial.canDo} icon={<CheckCircleOutline color="primary" fontSize="small" />} />
                  {sub('Quick tutorial')}
                  <Box component="ol" sx={{ pl: 3, my: 0.5 }}>
                    {tutorial.steps.map((step) => <li key={step}><Typography variant="body2">{step}</Typography></li>)}
                  </Box>
                  {sub('Common mistakes to avoid')}
                  <IconList items={tutorial.mistakes} icon={<WarningAmberOutlined color="warning" fontSize="small" />} />
                  {sub('Best-practice checklist')}
                  <IconList items={tutorial.checklist} icon={<TaskAltOutlined color="primary" fontSize="small" />} />
                </AccordionDetails>
              </Accordion>
            );
          })}
        </Box>

        <DocCard title="Admin module (owner only)">
          <Typography variant="body2">The owner-only area for managing users and configuring their access.</Typography>
        </DocCard>
        <DocCard title="Requesting changes">
          <Typography variant="body2">Send clear requests to your owner or developer:</Typography>
          <Box component="ul" sx={{ pl: 3, mb: 0 }}>
            <li><Typography variant="body2">Name the module.</Typography></li>
            <li><Typography variant="body2">Describe what you expected and what happened.</Typography></li>
            <li><Typography variant="body2">Attach screenshots.</Typography></li>
            <li><Typography variant="body2">Never include passwords or other secrets.</Typography></li>
          </Box>
        </DocCard>
        <DocCard title="Overrides and customization (user view)">
          <Typography variant="body2">
            Your organisation&apos;s branding, navigation, templates and workflows can be customised; this never affects other companies.
          </Typography>
        </DocCard>
        <DocCard title="Security note">
          <Typography variant="body2">
            Developer tools are protected by roles and this guide leaves out sensitive details. If you lack the role, do not try to
            reach hidden developer functions through direct addresses.
          </Typography>
        </DocCard>
      </Stack>
    </Container>
  );
}
