import { Alert, Box, Snackbar, Typography } from '@mui/material';
import { useState } from 'react';
import { ProfileForm, type ProfileMessage } from '../../modules/profile/ProfileForm';

/** "/profile": the signed-in user's own account details. */
export function ProfilePage() {
  const [message, setMessage] = useState<ProfileMessage | null>(null);
  return (
    <Box sx={{ maxWidth: 900, mx: 'auto', p: { xs: 2, md: 3 } }}>
      <Typography variant="h4" component="h1" fontWeight={800}>
        Profile
      </Typography>
      <Typography color="text.secondary" sx={{ mb: 2 }}>
        Manage your personal account details for this device.
      </Typography>
      <ProfileForm onMessage={setMessage} />
      <Snackbar
        open={message !== null}
        autoHideDuration={5000}
        onClose={() => setMessage(null)}
        anchorOrigin={{ vertical: 'bottom', horizontal: 'center' }}
      >
        {message ? (
          <Alert severity={message.type} onClose={() => setMessage(null)}>
            {message.text}
          </Alert>
        ) : undefined}
      </Snackbar>
    </Box>
  );
}
