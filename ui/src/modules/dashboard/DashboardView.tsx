// The landing page of a signed-in user: greeting, figure cards, the two
// six-month charts and the departments the user may open.
import AccountBalanceOutlined from '@mui/icons-material/AccountBalanceOutlined';
import AccountBalanceWalletOutlined from '@mui/icons-material/AccountBalanceWalletOutlined';
import ArrowForward from '@mui/icons-material/ArrowForward';
import AssignmentOutlined from '@mui/icons-material/AssignmentOutlined';
import BarChartOutlined from '@mui/icons-material/BarChartOutlined';
import CampaignOutlined from '@mui/icons-material/CampaignOutlined';
import ChecklistOutlined from '@mui/icons-material/ChecklistOutlined';
import ClassOutlined from '@mui/icons-material/ClassOutlined';
import DirectionsBusOutlined from '@mui/icons-material/DirectionsBusOutlined';
import EventNoteOutlined from '@mui/icons-material/EventNoteOutlined';
import GroupsOutlined from '@mui/icons-material/GroupsOutlined';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import HotelOutlined from '@mui/icons-material/HotelOutlined';
import HourglassEmptyOutlined from '@mui/icons-material/HourglassEmptyOutlined';
import HowToRegOutlined from '@mui/icons-material/HowToRegOutlined';
import Inventory2Outlined from '@mui/icons-material/Inventory2Outlined';
import LocalLibraryOutlined from '@mui/icons-material/LocalLibraryOutlined';
import LockOutlined from '@mui/icons-material/LockOutlined';
import PeopleOutlined from '@mui/icons-material/PeopleOutlined';
import QuizOutlined from '@mui/icons-material/QuizOutlined';
import SchoolOutlined from '@mui/icons-material/SchoolOutlined';
import SettingsOutlined from '@mui/icons-material/SettingsOutlined';
import type { SvgIconComponent } from '@mui/icons-material';
import { alpha, Box, Button, Card, CardContent, Chip, CircularProgress, Grid, Stack, Typography } from '@mui/material';
import { Link } from 'react-router';
import { useModuleAccess } from '../access/ModuleAccess';
import { useAuthState } from '../auth/AuthProvider';
import { departmentTable } from '../departments/departmentTable';
import { useCommand } from '../../ui/data/useCommand';
import { FormFailure } from '../../ui/feedback/FormFailure';
import { FigurePlaceholder } from '../../ui/feedback/LoadingPlaceholder';
import { formatUsd } from '../../ui/format/money';
import { getDashboardStats, SCHOOL_FIGURES_UNREAD } from '../school/api';
import {
  chartRowsOf, departmentColor, figuresOf, placeholderRows, zeroFigures, type ChartRow, type DashboardFigures,
} from './dashboardFigures';
import { TrendChartCard } from './TrendChartCard';
import { useAreaFigures } from './useAreaFigures';

const departmentIcons: Readonly<Record<string, SvgIconComponent>> = {
  '/admissions': HowToRegOutlined, '/school': PeopleOutlined, '/academics': ClassOutlined, '/exams': QuizOutlined,
  '/finance': AccountBalanceOutlined, '/staff': GroupsOutlined, '/library': LocalLibraryOutlined, '/hostel': HotelOutlined,
  '/transport': DirectionsBusOutlined, '/assets': Inventory2Outlined, '/communications': CampaignOutlined,
  '/reports': BarChartOutlined, '/admin': SettingsOutlined,
};

interface FigureCard {
  label: string;
  /** Undefined while the figure loads. */
  value: string | number | undefined;
  Icon: SvgIconComponent;
  color: string;
}

function figureCards(f: DashboardFigures, showFees: boolean): FigureCard[] {
  return [
    { label: 'Total students', value: f.totalStudents, Icon: PeopleOutlined, color: '#1976d2' },
    { label: 'Active students', value: f.activeStudents, Icon: SchoolOutlined, color: '#2e7d32' },
    { label: 'Classes / programmes', value: f.classCount, Icon: ClassOutlined, color: '#ed6c02' },
    { label: 'Teachers / lecturers', value: f.staffCount, Icon: GroupsOutlined, color: '#7b1fa2' },
    { label: 'Attendance today', value: f.attendanceToday, Icon: ChecklistOutlined, color: '#00838f' },
    ...(showFees ? [{ label: 'Fees collected today', value: formatUsd(f.feesToday), Icon: AccountBalanceWalletOutlined, color: '#0AA775' }] : []),
    { label: 'Assignments due', value: 0, Icon: AssignmentOutlined, color: '#5e35b1' },
    { label: 'Calendar events', value: 0, Icon: EventNoteOutlined, color: '#f57c00' },
  ];
}

function FigureCardView({ label, value, Icon, color }: FigureCard) {
  return (
    <Card variant="outlined" sx={{ height: '100%' }}>
      <CardContent>
        {/* The label has the card's full width above the value and icon, so at
            six cards a row beside the menu it wraps between words, never under the icon. */}
        <Typography variant="overline" color="text.secondary" sx={{ lineHeight: 1.3, display: 'block' }}>{label}</Typography>
        <Stack direction="row" justifyContent="space-between" alignItems="center" spacing={1} sx={{ mt: 0.5 }}>
          {value === undefined
            ? <Typography variant="h5"><FigurePlaceholder label={label} width={48} /></Typography>
            : <Typography variant="h5" fontWeight={800} sx={{ minWidth: 0, overflowWrap: 'anywhere' }}>{value}</Typography>}
          <Box sx={{ p: 1, borderRadius: 2, bgcolor: alpha(color, 0.12), color, display: 'flex', flexShrink: 0 }}><Icon /></Box>
        </Stack>
      </CardContent>
    </Card>
  );
}

/** The fee figures are the fee, cashier and finance staff's to see. */
const seesFees = (canAccess: (path: string) => boolean) => canAccess('/fees') || canAccess('/cashier') || canAccess('/finance');

function FiguresSection({ canAccess }: { canAccess: (path: string) => boolean }) {
  const stats = useCommand(() => getDashboardStats(), [], { shown: 'inline' });
  const areaCards = useAreaFigures(canAccess);
  const data = stats.data;
  // Figures that could not be read are said so, never shown as a school of zeros.
  const unread = data === undefined && stats.error !== null;
  const figures: DashboardFigures = data ? figuresOf(data) : zeroFigures;
  const enrolment: ChartRow[] = data ? chartRowsOf(data.enrollmentTrend) : placeholderRows;
  const fees: ChartRow[] = data ? chartRowsOf(data.feeTrend) : placeholderRows;
  const showFees = seesFees(canAccess);

  if (stats.loading) return <Box sx={{ display: 'grid', placeItems: 'center', py: 6 }}><CircularProgress size={36} aria-label="Loading the figures" /></Box>;

  return (
    <Stack spacing={3}>
      <FormFailure text={stats.error && `${SCHOOL_FIGURES_UNREAD}: ${stats.error}`} />
      <Grid container spacing={2}>
        {[...(unread ? [] : figureCards(figures, showFees)), ...areaCards].map((card) => (
          <Grid key={card.label} size={{ xs: 6, sm: 4, md: 3, lg: 2 }}>
            <FigureCardView {...card} />
          </Grid>
        ))}
      </Grid>
      {areaCards.map((card) => card.failure && <FormFailure key={card.label} text={card.failure} />)}
      {!unread && <Grid container spacing={2}>
        <Grid size={{ xs: 12, md: showFees ? 6 : 12 }}><TrendChartCard title="Enrollment trend" rows={enrolment} field="students" color="#1976d2" /></Grid>
        {showFees && (
          <Grid size={{ xs: 12, md: 6 }}>
            <TrendChartCard title="Fee revenue trend" rows={fees} field="collected" color="#0AA775" format={formatUsd} />
          </Grid>
        )}
      </Grid>}
    </Stack>
  );
}

function QuickLinks({ canAccess }: { canAccess: (path: string) => boolean }) {
  const departments = departmentTable.filter((d) => d.id !== 'dashboard' && d.id !== 'settings' && canAccess(d.homePath));
  if (departments.length === 0) return null;
  return (
    <Box>
      <Stack direction="row" justifyContent="space-between" alignItems="flex-end" sx={{ mb: 2 }}>
        <Box>
          <Typography variant="overline" color="text.secondary">quick links</Typography>
          <Typography variant="h6" fontWeight={700}>Jump to a module</Typography>
        </Box>
        <Chip variant="outlined" icon={<HomeOutlined />} label="Your modules" />
      </Stack>
      <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: 'repeat(2, 1fr)', sm: 'repeat(3, 1fr)', md: 'repeat(4, 1fr)', lg: 'repeat(5, 1fr)' } }}>
        {departments.map((department) => {
          const Icon = departmentIcons[department.homePath];
          const color = departmentColor(department.accessKey);
          return (
            <Card
              key={department.id}
              variant="outlined"
              component={Link}
              to={department.homePath}
              sx={(theme) => ({
                textDecoration: 'none', position: 'relative', transition: 'transform .15s ease', overflow: 'hidden',
                '&::before': { content: '""', position: 'absolute', top: 0, left: 0, right: 0, height: 3, bgcolor: 'primary.main', opacity: 0 },
                '&:hover': { transform: 'translateY(-2px)' },
                '&:hover::before': { opacity: 1 },
                '&:hover .quick-icon': { transform: 'scale(1.05)' },
                '&:hover .quick-arrow': { transform: 'translateX(2px)' },
                borderColor: alpha(theme.palette.divider, 0.8),
              })}
            >
              <CardContent>
                <Box className="quick-icon" sx={{ width: 44, height: 44, borderRadius: 2, bgcolor: color, color: '#fff', display: 'grid', placeItems: 'center', boxShadow: `0 6px 16px ${alpha(color, 0.35)}`, transition: 'transform .15s ease', mb: 1.5 }}>
                  {Icon && <Icon />}
                </Box>
                <Typography fontWeight={700}>{department.title}</Typography>
                <Typography variant="body2" color="text.secondary">{department.subtitle}</Typography>
                <Stack direction="row" spacing={0.5} alignItems="center" sx={{ mt: 1.5, color }}>
                  {/* The department colour marks the arrow; text in it would read too faintly. */}
                  <Typography variant="body2" fontWeight={600} color="text.primary">Open</Typography>
                  <ArrowForward className="quick-arrow" fontSize="small" sx={{ transition: 'transform .15s ease' }} />
                </Stack>
              </CardContent>
            </Card>
          );
        })}
      </Box>
    </Box>
  );
}

// A member whose join request the owner has not decided yet: the school's
// figures are not theirs to read, so the page says what they wait for
// instead of asking for figures that would fail.
function WaitingForApproval({ school }: { school: unknown }) {
  const name = typeof school === 'string' && school.trim() ? school.trim() : 'the school';
  return (
    <Card variant="outlined" role="status" sx={(theme) => ({ bgcolor: alpha(theme.palette.info.main, 0.08), textAlign: 'center' })}>
      <CardContent>
        <HourglassEmptyOutlined color="action" sx={{ fontSize: 40 }} />
        <Typography variant="h6" fontWeight={700}>{`Your request to join ${name} is waiting for the owner's approval`}</Typography>
        <Typography variant="body2" color="text.secondary">
          The modules the owner assigns you open here once the request is approved.
        </Typography>
      </CardContent>
    </Card>
  );
}

export function DashboardView() {
  const { user } = useAuthState();
  const access = useModuleAccess();

  if (!access.isReady) {
    return <Box sx={{ minHeight: '40vh', display: 'grid', placeItems: 'center' }}><CircularProgress size={40} /></Box>;
  }

  const firstName = user?.firstName?.trim();
  return (
    <Stack spacing={3} sx={{ width: '100%', maxWidth: { md: 1700 }, mx: 'auto' }}>
      <Card variant="outlined" sx={(theme) => ({ bgcolor: alpha(theme.palette.primary.main, 0.04), borderColor: alpha(theme.palette.primary.main, 0.25) })}>
        <CardContent>
          <Stack direction={{ xs: 'column', sm: 'row' }} justifyContent="space-between" alignItems={{ sm: 'center' }} spacing={2}>
            <Box>
              <Typography variant="overline" color="text.secondary">School Management System</Typography>
              <Typography variant="h4" component="h2" fontWeight={800}>{`Welcome back${firstName ? `, ${firstName}` : ''}.`}</Typography>
              <Typography variant="body2" color="text.secondary">Campus overview — enrollment, attendance, fees, exams, and quick access to all modules.</Typography>
            </Box>
            {access.canAccess('/school') && (
              <Button variant="contained" size="small" startIcon={<SchoolOutlined />} component={Link} to="/school">Student directory</Button>
            )}
          </Stack>
        </CardContent>
      </Card>
      {access.role === 'pending' ? (
        <WaitingForApproval school={user?.publicMetadata?.pendingCompanyName} />
      ) : !access.hasAssignedModules ? (
        <Card variant="outlined" sx={(theme) => ({ bgcolor: alpha(theme.palette.warning.main, 0.08), textAlign: 'center' })}>
          <CardContent>
            <LockOutlined color="warning" sx={{ fontSize: 40 }} />
            <Typography variant="h6" fontWeight={700}>No modules assigned</Typography>
            <Typography variant="body2" color="text.secondary">
              Your account is active, but you don't have access to any modules yet. Ask your administrator to assign modules in the Administration panel.
            </Typography>
          </CardContent>
        </Card>
      ) : (
        <>
          <FiguresSection canAccess={access.canAccess} />
          <QuickLinks canAccess={access.canAccess} />
        </>
      )}
    </Stack>
  );
}
