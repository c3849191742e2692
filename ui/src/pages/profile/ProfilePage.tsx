import { Box, Typography } from '@mui/material';
import { ProfileForm } from '../../modules/profile/ProfileForm';
import { useFeedback } from '../../ui/feedback/FeedbackProvider';

/** "/profile": the signed-in user's own account details. */
export function ProfilePage() {
  const { notify } = useFeedback();
  return (
    <Box sx={{ maxWidth: 900, mx: 'auto', p: { xs: 2, md: 3 } }}>
      <Typography variant="h4" component="h1" fontWeight={800}>
        Profile
      </Typography>
      <Typography color="text.secondary" sx={{ mb: 2 }}>
        Manage your personal account details for this device.
      </Typography>
      <ProfileForm onMessage={(message) => notify(message.type, message.text)} />
    </Box>
  );
}
