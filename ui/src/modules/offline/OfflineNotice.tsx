import CloudOffOutlined from '@mui/icons-material/CloudOffOutlined';
import { Alert, AlertTitle } from '@mui/material';
import { useOnlineStatus } from '../connectivity/useOnlineStatus';

export interface OfflineNoticeProps {
  required?: boolean;
  title?: string;
  description?: string;
  compact?: boolean;
}

export function OfflineNotice({
  required = true,
  title = 'Offline',
  description = 'You are offline. Connect to the internet to use this feature.',
  compact = false,
}: OfflineNoticeProps) {
  const { isOnline } = useOnlineStatus();
  if (!required || isOnline) return null;
  if (compact) {
    return <Alert severity="warning" icon={<CloudOffOutlined />} sx={{ py: 0 }}>{description}</Alert>;
  }
  return (
    <Alert severity="warning" icon={<CloudOffOutlined />}>
      <AlertTitle>{title}</AlertTitle>
      {description}
    </Alert>
  );
}
