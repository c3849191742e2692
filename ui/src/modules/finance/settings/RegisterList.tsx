// One list of the cashier register: its entries, each removable unless it is
// the last, and a field that adds a new one on "Add" or Enter.
import DeleteOutline from '@mui/icons-material/DeleteOutline';
import { Button, Chip, Stack, TextField, Typography } from '@mui/material';
import { useState } from 'react';

export interface RegisterListProps<T extends { id: string; name: string }> {
  title: string;
  hint: string;
  fieldLabel: string;
  placeholder: string;
  entries: readonly T[];
  onAdd: (name: string) => void;
  onRemove: (id: string) => void;
}

export function RegisterList<T extends { id: string; name: string }>({ title, hint, fieldLabel, placeholder, entries, onAdd, onRemove }: RegisterListProps<T>) {
  const [name, setName] = useState('');
  const add = () => {
    onAdd(name);
    setName('');
  };
  return (
    <Stack spacing={1}>
      <Typography variant="subtitle2" fontWeight={700}>{title}</Typography>
      <Typography variant="body2" color="text.secondary">{hint}</Typography>
      <Stack direction="row" gap={1} flexWrap="wrap">
        {entries.map((entry) => (
          <Chip
            key={entry.id}
            label={entry.name}
            onDelete={entries.length > 1 ? () => onRemove(entry.id) : undefined}
            deleteIcon={<DeleteOutline aria-label={`Remove ${entry.name}`} />}
          />
        ))}
      </Stack>
      <Stack direction="row" gap={1}>
        <TextField
          size="small"
          label={fieldLabel}
          placeholder={placeholder}
          value={name}
          onChange={(event) => setName(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              add();
            }
          }}
        />
        <Button variant="outlined" onClick={add}>Add</Button>
      </Stack>
    </Stack>
  );
}
