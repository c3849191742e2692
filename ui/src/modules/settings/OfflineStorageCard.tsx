import DeleteOutline from '@mui/icons-material/DeleteOutline';
import StorageOutlined from '@mui/icons-material/StorageOutlined';
import { Button, Divider, IconButton, List, ListItem, ListItemText, Typography } from '@mui/material';
import { HeadedCard } from '../../ui/page/CardHeading';

export interface OfflineStorageCardProps {
  files: string[];
  busy: boolean;
  onDelete: (name: string) => void;
  onClearAll: () => void;
}

export function OfflineStorageCard({ files, busy, onDelete, onClearAll }: OfflineStorageCardProps) {
  return (
    <HeadedCard icon={<StorageOutlined color="primary" />} title="Offline Storage">
      <Typography variant="body2" color="text.secondary">Manage your offline data files.</Typography>
      <List dense>
        {files.length === 0 ? (
          <ListItem>
            <ListItemText primary="No offline files" secondary="Files will appear here when you work offline" />
          </ListItem>
        ) : (
          files.map((name) => (
            <ListItem
              key={name}
              secondaryAction={
                <IconButton edge="end" aria-label={`Delete ${name}`} onClick={() => onDelete(name)}>
                  <DeleteOutline />
                </IconButton>
              }
            >
              <ListItemText primary={name} />
            </ListItem>
          ))
        )}
      </List>
      <Divider />
      <Button fullWidth variant="outlined" color="error" onClick={onClearAll} disabled={busy || files.length === 0}>
        Clear All Offline Data
      </Button>
    </HeadedCard>
  );
}
