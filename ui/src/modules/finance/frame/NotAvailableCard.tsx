import ConstructionOutlined from '@mui/icons-material/ConstructionOutlined';
import { Alert, Stack, Typography } from '@mui/material';

/** A part of /finance that this version does not have yet. */
export function NotAvailableCard({ title }: { title: string }) {
  return (
    <Stack spacing={2} sx={{ py: 2 }}>
      <Stack direction="row" spacing={1.5} alignItems="center">
        <ConstructionOutlined color="primary" />
        <Typography variant="h6" component="h3" fontWeight={700}>{title}</Typography>
      </Stack>
      <Alert severity="info">This part of finance is not available in this version yet. Your data is not affected.</Alert>
    </Stack>
  );
}
