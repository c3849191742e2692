// "Backup & export": the local store out and in as JSON, and the log as CSV.
import DownloadOutlined from '@mui/icons-material/DownloadOutlined';
import UploadFileOutlined from '@mui/icons-material/UploadFileOutlined';
import { Button, Stack } from '@mui/material';
import { useFileChooser } from '../../../ui/forms/useFileChooser';
import { HeadedCard } from '../../../ui/page/CardHeading';
import type { DatabaseTab } from './useDatabaseTab';

export function LocalExportCard({ tab }: { tab: DatabaseTab }) {
  const chooser = useFileChooser('application/json,.json', (file) => void tab.importFile(file), 'database-import-chooser');
  return (
    <HeadedCard title="Backup & export" spacing={2}>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5} useFlexGap flexWrap="wrap">
        <Button variant="outlined" startIcon={<DownloadOutlined />} onClick={() => void tab.exportLocal()}>Export local JSON</Button>
        <Button variant="outlined" startIcon={<UploadFileOutlined />} onClick={chooser.open}>Import JSON</Button>
        <Button variant="outlined" startIcon={<DownloadOutlined />} onClick={() => void tab.exportLogs()}>Export sync logs</Button>
      </Stack>
      {chooser.input}
    </HeadedCard>
  );
}
