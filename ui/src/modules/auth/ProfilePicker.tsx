// The saved profiles of the device: cards for up to four, rows for more.
import { Avatar, Box, ButtonBase, Card, Chip, Skeleton, Stack, Typography } from '@mui/material';
import { visuallyHidden } from '@mui/utils';
import { avatarColorFor } from './recentProfiles';
import type { PublicProfile } from './authService';

export type ProfileBadge = 'Last active' | 'Recent' | null;

export interface ProfilePickerProps {
  profiles: PublicProfile[];
  loading: boolean;
  badgeOf: (profile: PublicProfile) => ProfileBadge;
  onChoose: (profile: PublicProfile) => void;
}

// A profile button's name is its visible text led by "Continue as", so speech
// input can say what the eye reads and a screen reader says what it does.
function ContinueAs({ name }: { name: string }) {
  return (
    <Typography fontWeight={600}>
      <Box component="span" sx={visuallyHidden}>
        Continue as
      </Box>
      {` ${name}`}
    </Typography>
  );
}

function Badge({ badge }: { badge: ProfileBadge }) {
  if (!badge) return null;
  return <Chip size="small" color={badge === 'Last active' ? 'success' : 'primary'} label={badge} />;
}

export function ProfilePicker({ profiles, loading, badgeOf, onChoose }: ProfilePickerProps) {
  if (loading) {
    return (
      <Box sx={{ display: 'grid', gridTemplateColumns: { xs: '1fr', sm: 'repeat(3, 1fr)' }, gap: 2 }}>
        {[0, 1, 2].map((i) => (
          <Skeleton key={i} variant="rounded" height={150} />
        ))}
      </Box>
    );
  }
  if (profiles.length >= 5) {
    return (
      <Stack spacing={1}>
        {profiles.map((profile) => (
          <Card key={profile.id} variant="outlined">
            <ButtonBase onClick={() => onChoose(profile)} sx={{ width: '100%', justifyContent: 'flex-start', p: 1.5, gap: 1.5 }}>
              <Avatar aria-hidden sx={{ width: 40, height: 40, bgcolor: avatarColorFor(profile.id) }}>{profile.initials}</Avatar>
              <Box sx={{ textAlign: 'left', flex: 1 }}>
                <Stack direction="row" spacing={1} alignItems="center">
                  <ContinueAs name={profile.displayName} />
                  <Badge badge={badgeOf(profile)} />
                </Stack>
                <Typography variant="body2" color="text.secondary">
                  {profile.companyName ?? profile.username ?? profile.email}
                </Typography>
              </Box>
            </ButtonBase>
          </Card>
        ))}
      </Stack>
    );
  }
  const size = profiles.length > 2 ? 56 : 72;
  return (
    <Box
      sx={{
        display: 'grid',
        gap: 2,
        gridTemplateColumns: {
          xs: profiles.length === 1 ? '1fr' : 'repeat(2, 1fr)',
          md: `repeat(${Math.min(profiles.length, 3)}, 1fr)`,
        },
      }}
    >
      {profiles.map((profile) => (
        <Card key={profile.id} variant="outlined">
          <ButtonBase
            onClick={() => onChoose(profile)}
            sx={{ width: '100%', flexDirection: 'column', p: 2, gap: 1 }}
          >
            <Avatar aria-hidden sx={{ width: size, height: size, bgcolor: avatarColorFor(profile.id) }}>
              {profile.initials}
            </Avatar>
            <Badge badge={badgeOf(profile)} />
            <ContinueAs name={profile.displayName} />
            <Typography variant="body2" color="text.secondary">
              @{profile.username ?? profile.email}
            </Typography>
            {profile.companyName && <Chip size="small" variant="outlined" label={profile.companyName} />}
          </ButtonBase>
        </Card>
      ))}
    </Box>
  );
}
