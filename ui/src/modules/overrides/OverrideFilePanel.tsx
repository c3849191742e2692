// The override editor's file panel: new file, new folder, the terminal
// switch, refresh, the search and the tree of stored (or starter) files.
import CreateNewFolderOutlined from '@mui/icons-material/CreateNewFolderOutlined';
import FolderOutlined from '@mui/icons-material/FolderOutlined';
import NoteAddOutlined from '@mui/icons-material/NoteAddOutlined';
import TerminalOutlined from '@mui/icons-material/TerminalOutlined';
import { Box, Button, IconButton, Stack, TextField, Tooltip, Typography } from '@mui/material';
import { useState, type ReactNode } from 'react';
import { fileTree, type TreeNode } from './overrideWorkspace';
import { ACCENT, HEADER, PANEL } from './overridePanels';

export interface OverrideFilePanelProps {
  paths: string[];
  selected: string;
  loading: boolean;
  onOpen: (path: string) => void;
  /** Asks for a new file, with the path the dialog starts from. */
  onCreate: (startPath: string) => void;
  onToggleTerminal: () => void;
  onRefresh: () => void;
}

export function OverrideFilePanel({ paths, selected, loading, onOpen, onCreate, onToggleTerminal, onRefresh }: OverrideFilePanelProps) {
  const [search, setSearch] = useState('');
  const treeView = (nodes: TreeNode[], depth = 0): ReactNode => nodes.map((node) => (
    <Box key={`${node.isFolder ? 'd' : 'f'}:${node.path}`}>
      <Box onClick={() => onOpen(node.path)} sx={{ pl: 1 + depth * 1.5, py: 0.25, cursor: 'pointer', color: node.path === selected ? ACCENT : 'inherit', '&:hover': { bgcolor: '#2a2d2e' } }}>
        {node.isFolder ? '▸ ' : ''}{node.name}
      </Box>
      {treeView(node.children, depth + 1)}
    </Box>
  ));

  return (
    <Box sx={{ ...PANEL, width: { md: 320 }, flexShrink: 0, borderRadius: 1, overflow: 'hidden' }}>
      <Stack direction="row" alignItems="center" spacing={0.5} sx={{ ...HEADER, px: 1, py: 0.5 }}>
        <FolderOutlined fontSize="small" /><Typography sx={{ flex: 1 }}>Files</Typography>
        <Tooltip title="New file"><span><IconButton size="small" sx={{ color: 'inherit' }} disabled={loading} onClick={() => onCreate('ui/new-file.json')}><NoteAddOutlined fontSize="small" /></IconButton></span></Tooltip>
        <Tooltip title="New folder (implicit)"><span><IconButton size="small" sx={{ color: 'inherit' }} disabled={loading} onClick={() => onCreate('ui/new-folder/new-file.json')}><CreateNewFolderOutlined fontSize="small" /></IconButton></span></Tooltip>
        <Tooltip title="Terminal"><span><IconButton size="small" sx={{ color: 'inherit' }} disabled={loading} onClick={onToggleTerminal}><TerminalOutlined fontSize="small" /></IconButton></span></Tooltip>
        <Button size="small" disabled={loading} onClick={onRefresh}>Refresh</Button>
      </Stack>
      <Box sx={{ p: 1 }}>
        <TextField size="small" fullWidth placeholder="Search files..." value={search} onChange={(e) => setSearch(e.target.value)}
          slotProps={{ input: { sx: { color: '#d4d4d4', bgcolor: '#252526' } } }} />
      </Box>
      <Box sx={{ fontFamily: 'monospace', fontSize: 13, pb: 1 }} data-testid="override-tree">{treeView(fileTree(paths, search))}</Box>
    </Box>
  );
}
