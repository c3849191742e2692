import AnalyticsOutlined from '@mui/icons-material/AnalyticsOutlined';
import BusinessOutlined from '@mui/icons-material/BusinessOutlined';
import CloudOutlined from '@mui/icons-material/CloudOutlined';
import PeopleOutlined from '@mui/icons-material/PeopleOutlined';
import ShieldOutlined from '@mui/icons-material/ShieldOutlined';
import SpeedOutlined from '@mui/icons-material/SpeedOutlined';
import TrendingUp from '@mui/icons-material/TrendingUp';
import VerifiedUserOutlined from '@mui/icons-material/VerifiedUserOutlined';
import type { SvgIconComponent } from '@mui/icons-material';
import { alpha, Box, Card, Container, Paper, Stack, Typography } from '@mui/material';

const stats: { label: string; value: string; icon: SvgIconComponent }[] = [
  { label: 'Modules', value: '10+', icon: TrendingUp },
  { label: 'Security', value: '99.9%', icon: VerifiedUserOutlined },
  { label: 'Uptime', value: '99.9%', icon: CloudOutlined },
];

const features: { title: string; color: string; icon: SvgIconComponent; description: string }[] = [
  { title: 'Secure & Reliable', color: '#667eea', icon: ShieldOutlined, description: 'Enterprise-grade security with end-to-end encryption of your records and care for compliance standards.' },
  { title: 'Lightning Fast', color: '#4facfe', icon: SpeedOutlined, description: 'Optimised performance with real-time updates and instant synchronisation of your data.' },
  { title: 'Advanced Analytics', color: '#81c784', icon: AnalyticsOutlined, description: 'Insights and reporting that support data-driven decisions across the institution.' },
  { title: 'Cloud-Based', color: '#ff9800', icon: CloudOutlined, description: 'Reach your data from anywhere on a secure cloud infrastructure when you connect one.' },
  { title: 'Team Collaboration', color: '#9c27b0', icon: PeopleOutlined, description: 'Collaboration tools that keep every team connected and productive.' },
  { title: 'All-in-One Solution', color: '#00bcd4', icon: BusinessOutlined, description: 'A complete ERP covering HR, finance, procurement, inventory and more in one place.' },
];

export function AboutPage() {
  return (
    <Box
      sx={(theme) => ({
        minHeight: '100vh', bgcolor: 'background.default',
        backgroundImage: `radial-gradient(circle at top left, ${
          theme.palette.mode === 'dark' ? alpha(theme.palette.primary.main, 0.1) : alpha(theme.palette.primary.light, 0.15)
        } 0%, transparent 50%)`,
      })}
    >
      <Container maxWidth="lg" sx={{ py: { xs: 4, md: 8 } }}>
        <Stack spacing={{ xs: 4, md: 6 }}>
          <Paper
            sx={(theme) => ({
              position: 'relative', overflow: 'hidden', borderRadius: '32px', p: { xs: 3, sm: 6 }, textAlign: 'center',
              color: theme.palette.primary.contrastText,
              background: `linear-gradient(135deg, ${theme.palette.primary.dark}, ${theme.palette.primary.main})`,
            })}
          >
            <Box sx={{ position: 'absolute', width: 200, height: 200, borderRadius: '50%', bgcolor: 'rgba(255,255,255,0.08)', top: -60, right: -60 }} />
            <Box sx={{ position: 'absolute', width: 150, height: 150, borderRadius: '50%', bgcolor: 'rgba(255,255,255,0.08)', bottom: -50, left: -40 }} />
            <Typography variant="h2" component="h1" fontWeight={800} sx={{ position: 'relative' }}>Starling Oak ERP</Typography>
            <Typography variant="h6" component="p" sx={{ mt: 2, position: 'relative', opacity: 0.95 }}>
              A comprehensive, secure and reliable enterprise resource planning solution for your institution.
            </Typography>
            <Typography sx={{ mt: 2, position: 'relative', opacity: 0.9, maxWidth: 680, mx: 'auto' }}>
              HR, finance, procurement, inventory and more come together in one system, so every team works from the same
              records.
            </Typography>
          </Paper>

          <Box sx={{ display: 'grid', gap: 2, gridTemplateColumns: { xs: '1fr', sm: 'repeat(3, 1fr)' } }}>
            {stats.map(({ label, value, icon: Icon }) => (
              <Card key={label} sx={{ textAlign: 'center', transition: 'transform 0.3s', '&:hover': { transform: 'translateY(-4px)' } }}>
                <Icon color="primary" sx={{ fontSize: 32 }} />
                <Typography variant="h3" component="p" fontWeight={800}>{value}</Typography>
                <Typography color="text.secondary">{label}</Typography>
              </Card>
            ))}
          </Box>

          <Box sx={{ textAlign: 'center' }}>
            <Typography
              variant="h3"
              component="h2"
              fontWeight={800}
              sx={(theme) => ({
                background: `linear-gradient(135deg, ${theme.palette.primary.main}, ${theme.palette.primary.dark})`,
                WebkitBackgroundClip: 'text', backgroundClip: 'text', color: 'transparent',
              })}
            >
              Why Choose Starling Oak?
            </Typography>
            <Typography color="text.secondary" sx={{ mt: 1 }}>
              Discover the powerful features that make Starling Oak the perfect ERP solution for your business.
            </Typography>
          </Box>

          <Box sx={{ display: 'grid', gap: 3, gridTemplateColumns: { xs: '1fr', sm: 'repeat(2, 1fr)', md: 'repeat(3, 1fr)' } }}>
            {features.map(({ title, color, icon: Icon, description }) => (
              <Card
                key={title}
                sx={(theme) => ({
                  position: 'relative', overflow: 'hidden', borderRadius: '24px', p: 4, transition: 'transform 0.4s',
                  '&::before': {
                    content: '""', position: 'absolute', top: 0, left: 0, right: 0, height: 4, opacity: 0, transition: 'opacity 0.3s',
                    background: `linear-gradient(90deg, ${theme.palette.primary.main}, ${theme.palette.primary.dark})`,
                  },
                  '&:hover': { transform: 'translateY(-8px) scale(1.02)' },
                  '&:hover::before': { opacity: 1 },
                  '&:hover .feature-icon': { transform: 'scale(1.1) rotate(5deg)' },
                })}
              >
                <Box className="feature-icon" sx={{ width: 56, height: 56, borderRadius: 3, display: 'grid', placeItems: 'center', bgcolor: alpha(color, 0.12), color, transition: 'transform 0.3s', mb: 2 }}>
                  <Icon sx={{ fontSize: 28 }} />
                </Box>
                <Typography variant="h5" component="h3" fontWeight={700}>{title}</Typography>
                <Typography color="text.secondary" sx={{ mt: 1 }}>{description}</Typography>
              </Card>
            ))}
          </Box>

          <Card sx={{ p: { xs: 3, md: 5 }, borderRadius: '24px' }}>
            <Typography variant="h4" component="h2">Our Mission</Typography>
            <Typography color="text.secondary" sx={{ mt: 1.5 }}>
              We are committed to a powerful, intuitive and secure solution that simplifies daily operations, drives growth and
              scales with your institution as it grows.
            </Typography>
          </Card>
        </Stack>
      </Container>
    </Box>
  );
}
