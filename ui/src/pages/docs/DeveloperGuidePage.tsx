import { Container, Typography } from '@mui/material';

export function DeveloperGuidePage() {
  return (
    <Container maxWidth="lg" sx={{ py: { xs: 3, md: 5 } }}>
      <Typography variant="h3">Documentation</Typography>
    </Container>
  );
}
