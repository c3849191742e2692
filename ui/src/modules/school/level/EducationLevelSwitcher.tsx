import AccountBalanceOutlined from '@mui/icons-material/AccountBalanceOutlined';
import ChildCareOutlined from '@mui/icons-material/ChildCareOutlined';
import SchoolOutlined from '@mui/icons-material/SchoolOutlined';
import { Box, Chip, Stack, ToggleButton, ToggleButtonGroup, Typography } from '@mui/material';
import type { SvgIconComponent } from '@mui/icons-material';
import type { EducationLevel } from '../api';
import { educationLevelMeta } from './educationLevels';
import { useSchoolLevel } from './SchoolLevelProvider';

export const educationLevelIcons: Readonly<Record<EducationLevel, SvgIconComponent>> = {
  primary: ChildCareOutlined,
  high_school: SchoolOutlined,
  tertiary: AccountBalanceOutlined,
};

export function EducationLevelSwitcher({ compact = false }: { compact?: boolean }) {
  const { enabledLevels, activeLevel, setActiveLevel } = useSchoolLevel();

  if (enabledLevels.length <= 1) {
    const meta = educationLevelMeta[enabledLevels[0] ?? 'primary'];
    const Icon = educationLevelIcons[meta.id];
    return <Chip variant="outlined" color="primary" icon={<Icon />} label={meta.label} sx={{ fontWeight: 700 }} />;
  }

  if (compact) {
    return (
      <Stack direction="row" flexWrap="wrap" gap={0.75}>
        {enabledLevels.map((level) => {
          const meta = educationLevelMeta[level];
          const Icon = educationLevelIcons[level];
          const active = level === activeLevel;
          return (
            <Chip
              key={level}
              icon={<Icon sx={{ fontSize: 18 }} />}
              label={meta.shortLabel}
              color={active ? 'primary' : 'default'}
              variant={active ? 'filled' : 'outlined'}
              onClick={() => setActiveLevel(level)}
              sx={{ fontWeight: 700 }}
            />
          );
        })}
      </Stack>
    );
  }

  return (
    <Box>
      <Typography variant="overline" color="text.secondary" fontWeight={700} sx={{ letterSpacing: 1.1 }}>Education level</Typography>
      <ToggleButtonGroup
        exclusive
        value={activeLevel}
        onChange={(_, level: EducationLevel | null) => level && setActiveLevel(level)}
        sx={{ flexWrap: 'wrap', gap: 1, '& .MuiToggleButtonGroup-grouped': { border: 1, borderColor: 'divider', borderRadius: '12px !important', m: 0 } }}
      >
        {enabledLevels.map((level) => {
          const meta = educationLevelMeta[level];
          const Icon = educationLevelIcons[level];
          return (
            <ToggleButton key={level} value={level} sx={{ textTransform: 'none', fontWeight: 700, px: 2, py: 1, gap: 1, alignItems: 'flex-start' }}>
              <Icon />
              <Box sx={{ textAlign: 'left' }}>
                <Typography variant="body2" fontWeight={800}>{meta.shortLabel}</Typography>
                <Typography variant="caption" color="text.secondary">{meta.tagline.split('—')[0].trim().slice(0, 28)}</Typography>
              </Box>
            </ToggleButton>
          );
        })}
      </ToggleButtonGroup>
    </Box>
  );
}
