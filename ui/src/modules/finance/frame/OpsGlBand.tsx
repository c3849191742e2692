// "Ops ↔ GL": the net income the operations post beside the one the ledger
// holds, in US dollars, with the difference when they part by a cent or more,
// and the records neither holds because no usable rate converts them.
import SyncOutlined from '@mui/icons-material/SyncOutlined';
import { alpha, Button, Chip, Paper, Stack, Typography } from '@mui/material';
import { formatUsd } from '../../../ui/format/money';

export interface OpsGlBandProps {
  opsNet: number | undefined;
  glNet: number | undefined;
  /** Records that post but that no usable rate converts: out of both figures. */
  notPosted?: number;
  busy: boolean;
  onSync: () => void;
  onRefresh: () => void;
}

export function OpsGlBand({ opsNet, glNet, notPosted = 0, busy, onSync, onRefresh }: OpsGlBandProps) {
  const both = opsNet !== undefined && glNet !== undefined;
  const difference = both ? Math.abs(opsNet - glNet) : 0;
  const inSync = difference < 0.005 && notPosted === 0;
  return (
    <Paper
      elevation={0}
      sx={(theme) => ({ mb: 2, px: 2, py: 1.25, borderRadius: 3, border: `1px solid ${alpha(theme.palette.divider, 0.6)}` })}
      aria-label="Ops ↔ GL"
    >
      <Stack direction={{ xs: 'column', sm: 'row' }} alignItems={{ sm: 'center' }} justifyContent="space-between" gap={1}>
        <Stack direction="row" alignItems="center" gap={1.5} flexWrap="wrap">
          <Typography variant="subtitle2" fontWeight={800}>Ops ↔ GL</Typography>
          <Typography variant="body2">Ops net <b>{opsNet === undefined ? '—' : formatUsd(opsNet)}</b></Typography>
          <Typography variant="body2">GL net <b>{glNet === undefined ? '—' : formatUsd(glNet)}</b></Typography>
          {both && (inSync
            ? <Chip size="small" color="success" label="In sync" />
            : difference >= 0.005 && <Chip size="small" color="warning" label={`Δ ${formatUsd(difference)}`} />)}
          {notPosted > 0 && (
            <Chip size="small" color="warning" label={`${notPosted} not posted: no usable exchange rate`} />
          )}
        </Stack>
        <Stack direction="row" gap={1}>
          <Button size="small" variant="outlined" startIcon={<SyncOutlined />} disabled={busy} onClick={onSync}>Sync ops → GL</Button>
          <Button size="small" disabled={busy} onClick={onRefresh}>Refresh</Button>
        </Stack>
      </Stack>
    </Paper>
  );
}
