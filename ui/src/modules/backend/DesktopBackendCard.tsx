import MemoryOutlined from '@mui/icons-material/MemoryOutlined';
import StorageOutlined from '@mui/icons-material/StorageOutlined';
import { Alert, Button, Card, Chip, CircularProgress, Stack, Typography } from '@mui/material';
import type { ApiResponse } from '../../api/envelope';
import { useCommand } from '../../ui/data/useCommand';
import { finiteOr0 } from '../../ui/format/numbers';
import { getAppPaths, healthCheck, listDbCollections, type AppPaths, type CollectionFileInfo, type HealthStatus } from './api';

const UNREACHABLE = 'The desktop backend could not be reached.';

// A rejected command carries a bare text (such as a command this build lacks);
// it is shown after the fixed line rather than hidden behind it.
function failureText(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === 'string' && error.trim()) return `The desktop backend refused a status check: ${error}`;
  return UNREACHABLE;
}

async function readBackendStatus(): Promise<ApiResponse<{ health: HealthStatus; paths: AppPaths; collections: CollectionFileInfo[] }>> {
  try {
    const [health, paths, collections] = await Promise.all([healthCheck(), getAppPaths(), listDbCollections()]);
    return { success: true, data: { health, paths, collections: Array.isArray(collections) ? collections : [] } };
  } catch (error) {
    return { success: false, error: failureText(error) };
  }
}

export function DesktopBackendCard() {
  // The failure shows on the card, after its fixed line.
  const status = useCommand(readBackendStatus, [], { shown: 'inline' });
  const { loading, error: failure, reload: load } = status;
  const health = status.data?.health ?? null;
  const paths = status.data?.paths ?? null;
  const collections = status.data?.collections ?? [];

  const onDisk = collections.filter((c) => c.exists);
  const documents = onDisk.reduce((sum, c) => sum + finiteOr0(c.doc_count), 0);

  return (
    <Card data-testid="desktop-backend-card">
      <Stack spacing={2}>
        <Stack direction="row" spacing={1.25} alignItems="center" flexWrap="wrap" useFlexGap>
          <MemoryOutlined color="primary" />
          <Typography variant="h6" component="h3" fontWeight={700} sx={{ flex: 1 }}>Desktop backend</Typography>
          <Chip label="Phase 2 — Admin" variant="outlined" color="info" size="small" />
        </Stack>
        <Typography variant="body2" color="text.secondary">
          The local database, sign-in and the owner&apos;s panel data run in the desktop backend; payments still go
          through a web server until later phases.
        </Typography>
        {loading && (
          <Stack direction="row" spacing={1} alignItems="center">
            <CircularProgress size={20} />
            <Typography variant="body2">Checking backend…</Typography>
          </Stack>
        )}
        {failure && <Alert severity="error">{failure}</Alert>}
        {health && <Alert severity="success">{`Backend ${health.backend} v${health.version} — OK`}</Alert>}
        {paths && (
          <Stack spacing={0.5}>
            <Typography variant="subtitle2" component="h4" sx={{ display: 'flex', alignItems: 'center', gap: 0.5 }}>
              <StorageOutlined fontSize="small" /> Data paths
            </Typography>
            {[['Root: ', paths.data_root], ['DB: ', paths.db_dir], ['Secrets: ', paths.secrets_dir]].map(([label, value]) => (
              <Typography key={label} variant="caption" color="text.secondary" sx={{ wordBreak: 'break-all' }}>
                {label}
                {value}
              </Typography>
            ))}
          </Stack>
        )}
        {onDisk.length > 0 && (
          <Typography variant="body2" color="text.secondary">
            {`${onDisk.length} collection file(s) on disk (${documents} documents)`}
          </Typography>
        )}
        <Button size="small" variant="outlined" onClick={() => void load()} disabled={loading} sx={{ alignSelf: 'flex-start' }}>
          Refresh backend status
        </Button>
      </Stack>
    </Card>
  );
}
