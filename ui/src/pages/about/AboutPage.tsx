import { Container, Typography } from '@mui/material';

export function AboutPage() {
  return (
    <Container maxWidth="lg" sx={{ py: { xs: 4, md: 8 } }}>
      <Typography variant="h2">Starling Oak ERP</Typography>
    </Container>
  );
}
