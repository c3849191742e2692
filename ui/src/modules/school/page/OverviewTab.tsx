import { alpha, Box, CircularProgress, LinearProgress, Stack, Typography } from '@mui/material';
import { useCommand } from '../../../ui/data/useCommand';
import { getDashboardStats, type LevelRow } from '../api';
import { educationLevelIcons } from '../level/EducationLevelSwitcher';
import { getLevelMeta } from '../level/educationLevels';
import { useSchoolLevel } from '../level/SchoolLevelProvider';
import { finiteOr0 } from '../../../ui/format/numbers';

interface OverviewFigures {
  totalStudents: number;
  activeStudents: number;
  classCount: number;
  byLevel: LevelRow[];
}

export function OverviewTab() {
  const { institutionTitle } = useSchoolLevel();
  // Its failure is said above the tabs, from the page's own read of the same figures.
  const stats = useCommand(() => getDashboardStats(), [], { shown: 'inline' });
  const data = stats.data;
  const figures: OverviewFigures | null = data
    ? {
        totalStudents: finiteOr0(data.totalStudents),
        activeStudents: finiteOr0(data.activeStudents),
        classCount: finiteOr0(data.classCount),
        byLevel: Array.isArray(data.byLevel) ? data.byLevel : [],
      }
    : null;

  if (stats.loading) return <Box sx={{ display: 'grid', placeItems: 'center', py: 6 }}><CircularProgress size={32} /></Box>;
  if (!figures && stats.error !== null) {
    return <Typography variant="body2" color="text.secondary">The enrolment figures cannot be shown until they can be read.</Typography>;
  }

  const shown = figures ?? { totalStudents: 0, activeStudents: 0, classCount: 0, byLevel: [] };
  const largest = Math.max(1, ...shown.byLevel.map((row) => finiteOr0(row.students)));
  const inactive = Math.max(0, shown.totalStudents - shown.activeStudents);

  return (
    <Stack spacing={3}>
      <Typography variant="body2" color="text.secondary">
        Live enrolment for <strong>{institutionTitle}</strong>. Use Directory to enrol students and Classes to set forms, streams, or programmes.
      </Typography>
      <Box>
        <Typography variant="subtitle1" fontWeight={700} gutterBottom>Enrolment by level</Typography>
        {shown.byLevel.length === 0 ? (
          <Typography variant="body2" color="text.secondary">No enrolment data yet. Add classes and students to see distribution by level.</Typography>
        ) : (
          <Stack spacing={2}>
            {shown.byLevel.map((row) => {
              const meta = getLevelMeta(row.level);
              const Icon = educationLevelIcons[meta.id];
              return (
                <Box key={row.level}>
                  <Stack direction="row" justifyContent="space-between" alignItems="center" sx={{ mb: 0.5 }}>
                    <Stack direction="row" spacing={1} alignItems="center">
                      <Icon sx={{ color: meta.accent }} />
                      <Typography fontWeight={600}>{meta.label}</Typography>
                    </Stack>
                    <Typography variant="body2" color="text.secondary">
                      {`${finiteOr0(row.students)} ${meta.studentLabel.toLowerCase()}s · ${finiteOr0(row.classes)} ${meta.classPlural.toLowerCase()}`}
                    </Typography>
                  </Stack>
                  <LinearProgress
                    aria-label={`${meta.label}: share of the students`}
                    variant="determinate"
                    value={(finiteOr0(row.students) / largest) * 100}
                    sx={{ height: 8, borderRadius: 4, bgcolor: alpha(meta.accent, 0.12), '& .MuiLinearProgress-bar': { bgcolor: meta.accent } }}
                  />
                </Box>
              );
            })}
          </Stack>
        )}
      </Box>
      <Box>
        <Typography variant="subtitle1" fontWeight={700} gutterBottom>Enrolment status</Typography>
        <Typography variant="body2" color="text.secondary">
          {`${shown.activeStudents} active · ${inactive} inactive / withdrawn / graduated · ${shown.classCount} classes & programmes configured.`}
        </Typography>
      </Box>
    </Stack>
  );
}
