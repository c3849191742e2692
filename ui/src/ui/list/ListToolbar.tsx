// A list page's toolbar: the search over the loaded rows, then the filters.
import SearchOutlined from '@mui/icons-material/SearchOutlined';
import { InputAdornment, MenuItem, Stack, TextField } from '@mui/material';
import type { ReactNode } from 'react';

export interface ListToolbarProps { placeholder: string; search: string; onSearch: (text: string) => void; children?: ReactNode }

/** The search field with its magnifier, then the page's filter selects. */
export function ListToolbar({ placeholder, search, onSearch, children }: ListToolbarProps) {
  return (
    <Stack direction={{ xs: 'column', sm: 'row' }} spacing={1.5} sx={{ mb: 2 }}>
      <TextField
        size="small" placeholder={placeholder} value={search} onChange={(event) => onSearch(event.target.value)} sx={{ minWidth: 260 }}
        slotProps={{ input: { startAdornment: <InputAdornment position="start"><SearchOutlined fontSize="small" /></InputAdornment> } }}
      />
      {children}
    </Stack>
  );
}

export interface FilterSelectProps {
  label: string; allLabel: string; value: string;
  /** Each option's value and label first; a label table may carry more after them. */
  options: readonly (readonly [string, string, ...unknown[]])[];
  onChange: (value: string) => void;
}

/** A server-side filter: "all" first, then the options. */
export function FilterSelect({ label, allLabel, value, options, onChange }: FilterSelectProps) {
  return (
    <TextField size="small" select label={label} value={value} onChange={(event) => onChange(event.target.value)} sx={{ minWidth: 170 }}>
      <MenuItem value="all">{allLabel}</MenuItem>
      {options.map(([key, text]) => <MenuItem key={key} value={key}>{text}</MenuItem>)}
    </TextField>
  );
}
