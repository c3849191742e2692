// The frame of a module page: header card with title and figures, an optional
// alert, the tab bar and the content card.
import { alpha, Box, Paper, Stack, Typography, keyframes } from '@mui/material';
import type { ReactElement, ReactNode } from 'react';
import { FormFailure } from '../feedback/FormFailure';
import { FigurePlaceholder } from '../feedback/LoadingPlaceholder';
import { ModuleTabs, type ModuleTab } from './ModuleTabs';

export interface StatCardEntry {
  label: string;
  value: string | number;
  icon?: ReactElement;
  pulse?: boolean;
}

export interface ModulePageShellProps<Id extends string | number = string> {
  overline: string;
  title: string;
  subtitle?: ReactNode;
  heroIcon?: ReactElement;
  heroChips?: ReactNode;
  statCards: StatCardEntry[];
  /** True while the figures' data is on its way: each card shows a placeholder instead of its value. */
  figuresLoading?: boolean;
  /**
   * The text of a failed read behind the figures: every card shows "—" and
   * the text stands beneath them, never a zero.
   */
  figuresFailed?: string | null;
  alertSlot?: ReactNode;
  tabs: ModuleTab<Id>[];
  tabIndex: Id;
  onTabChange: (id: Id) => void;
  children?: ReactNode;
}

const glow = (color: string) => keyframes`
  0%, 100% { box-shadow: 0 0 0 0 ${color}; }
  50% { box-shadow: 0 0 0 4px transparent; }
`;

function StatCard({ label, value, icon, pulse, loading }: StatCardEntry & { loading: boolean }) {
  return (
    <Box
      sx={(theme) => ({
        p: 1.5, borderRadius: 2.5, bgcolor: alpha(theme.palette.primary.main, 0.04), border: `1px solid ${alpha(theme.palette.divider, 0.5)}`,
        ...(pulse && !loading ? { animation: `${glow(alpha(theme.palette.warning.main, 0.25))} 2s ease-in-out infinite` } : {}),
      })}
    >
      <Stack direction="row" spacing={1} alignItems="center">
        {icon && <Box sx={{ color: 'primary.main', display: 'flex' }}>{icon}</Box>}
        <Typography variant="caption" color="text.secondary" lineHeight={1.2}>{label}</Typography>
      </Stack>
      <Typography variant="h6" fontWeight={800} lineHeight={1.2} sx={{ mt: 0.5 }}>
        {loading ? <FigurePlaceholder label={label} /> : value}
      </Typography>
    </Box>
  );
}

export function ModulePageShell<Id extends string | number = string>(props: ModulePageShellProps<Id>) {
  const { overline, title, subtitle, heroIcon, heroChips, statCards, figuresLoading = false, figuresFailed = null, alertSlot, tabs, tabIndex, onTabChange, children } = props;
  return (
    <Box sx={{ width: '100%', mb: 4 }}>
      <Paper
        elevation={0}
        sx={(theme) => ({
          borderRadius: 4, p: { xs: 2.5, md: 3.5 }, mb: 2, bgcolor: 'background.paper', boxShadow: 'none',
          border: `1px solid ${alpha(theme.palette.divider, 0.6)}`,
        })}
      >
        <Stack direction={{ xs: 'column', md: 'row' }} justifyContent="space-between" alignItems={{ md: 'flex-end' }} gap={2}>
          <Stack direction="row" spacing={2} alignItems="center" sx={{ minWidth: 0 }}>
            {heroIcon && (
              <Box sx={(theme) => ({ width: 52, height: 52, flexShrink: 0, borderRadius: 2.5, display: 'grid', placeItems: 'center', bgcolor: alpha(theme.palette.primary.main, 0.1), color: 'primary.main' })}>
                {heroIcon}
              </Box>
            )}
            <Box sx={{ minWidth: 0 }}>
              <Typography variant="overline" color="text.secondary" sx={{ letterSpacing: 1.5 }}>{overline}</Typography>
              <Typography variant="h4" component="h2" fontWeight={800} lineHeight={1.15}>{title}</Typography>
              {subtitle && (
                <Typography variant="body2" color="text.secondary" sx={{ mt: 0.5, maxWidth: 520 }}>{subtitle}</Typography>
              )}
            </Box>
          </Stack>
          {heroChips && <Stack direction="row" flexWrap="wrap" gap={1}>{heroChips}</Stack>}
        </Stack>
        {statCards.length > 0 && (
          <Box sx={{ mt: 2.5, display: 'grid', gap: 1.5, gridTemplateColumns: { xs: 'repeat(2, minmax(0, 1fr))', sm: 'repeat(4, minmax(0, 1fr))' } }}>
            {statCards.map((card) => (
              <StatCard key={card.label} {...card} value={figuresFailed ? '—' : card.value} pulse={!figuresFailed && card.pulse} loading={figuresLoading} />
            ))}
          </Box>
        )}
        {statCards.length > 0 && <FormFailure text={figuresFailed} sx={{ mt: 1.5 }} />}
      </Paper>
      {alertSlot}
      <ModuleTabs tabs={tabs} tabIndex={tabIndex} onTabChange={onTabChange} />
      <Paper
        elevation={0}
        sx={(theme) => ({ borderRadius: 3, p: { xs: 2, md: 3 }, minHeight: 400, boxShadow: 'none', border: `1px solid ${alpha(theme.palette.divider, 0.6)}` })}
      >
        {children}
      </Paper>
    </Box>
  );
}
