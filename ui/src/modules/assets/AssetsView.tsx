// The asset register page: four figures over the loaded list, the tabs, the
// status and search filters, the table and the add/edit dialog. A register
// that could not be read shows dashes for its figures and the failure's text
// in place of the rows, never "No assets yet" and zeros.
import AddOutlined from '@mui/icons-material/AddOutlined';
import BuildOutlined from '@mui/icons-material/BuildOutlined';
import DeleteOutline from '@mui/icons-material/DeleteOutline';
import EditOutlined from '@mui/icons-material/EditOutlined';
import { Box, Button, Chip, Grid, IconButton, MenuItem, Paper, Stack, Tab, Tabs, TextField, Tooltip, Typography } from '@mui/material';
import { useState } from 'react';
import type { JsonObject } from '../../api/commands.generated';
import { FigurePlaceholder } from '../../ui/feedback/LoadingPlaceholder';
import { readFailed, useCommand } from '../../ui/data/useCommand';
import { useCommandAction } from '../../ui/data/useCommandAction';
import { ConfirmDialog } from '../../ui/dialogs/ConfirmDialog';
import { RecordTable } from '../../ui/list/RecordTable';
import { createAsset, deleteAsset, getAssetsForCurrentOrg, updateAsset } from './api';
import { AssetDialog } from './AssetDialog';
import {
  ASSET_STATUSES, assetFigures, assetPayload, costText, newAssetValues, valuesFromAsset, visibleAssets,
  type AssetDocument, type AssetFormValues, type AssetTab,
} from './assetForm';
import { useDateFormat } from '../dates/DateFormatProvider';
import { todayUtc } from '../../ui/format/recordText';

const TABS: { id: AssetTab; label: string }[] = [
  { id: 'register', label: 'Register' }, { id: 'itLab', label: 'IT & lab' },
  { id: 'consumables', label: 'Consumables' }, { id: 'maintenance', label: 'Maintenance' },
];

const dash = (value: unknown) => (typeof value === 'string' && value ? value : '—');
const capitalised = (value: unknown) => (typeof value === 'string' && value ? value[0].toUpperCase() + value.slice(1) : '—');

export function AssetsView() {
  const { formatDay } = useDateFormat();
  // Loads and changes go through the shared hooks: a failure shows the
  // command's own text, and a success reloads the register.
  const register = useCommand(() => getAssetsForCurrentOrg(500), [], { shown: 'inline' });
  const assets = register.data ?? [];
  const unread = readFailed(register);
  const [tab, setTab] = useState<AssetTab>('register');
  const [search, setSearch] = useState('');
  const [status, setStatus] = useState('all');
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<AssetDocument | null>(null);
  const [values, setValues] = useState<AssetFormValues>(() => newAssetValues());
  const [deleting, setDeleting] = useState<AssetDocument | null>(null);
  const saveAsset = useCommandAction(
    (payload: JsonObject) => (editing?._id ? updateAsset(editing._id, payload) : createAsset(payload)),
    { shown: 'inline' },
  );
  const markMaintenance = useCommandAction((id: string) => updateAsset(id, { status: 'maintenance' }), { shown: 'notify' });
  const removal = useCommandAction(deleteAsset, { shown: 'notify' });

  const today = todayUtc();
  const figures = assetFigures(assets, today);
  const rows = visibleAssets(assets, tab, status, search);

  const openNew = () => {
    setEditing(null);
    setValues(newAssetValues());
    saveAsset.clearError();
    setDialogOpen(true);
  };
  const openEdit = (asset: AssetDocument) => {
    setEditing(asset);
    setValues(valuesFromAsset(asset));
    saveAsset.clearError();
    setDialogOpen(true);
  };
  const save = async () => {
    if ((await saveAsset.run(assetPayload(values, editing))).success) setDialogOpen(false);
  };

  const tiles = [
    ['Total assets', figures.total], ['IT equipment', figures.itEquipment],
    ['Lab equipment', figures.labEquipment], ['Maintenance due', figures.maintenanceDue],
  ] as const;

  return (
    <Box sx={{ maxWidth: 1700, mx: 'auto', width: '100%' }}>
      <Stack direction={{ xs: 'column', sm: 'row' }} justifyContent="space-between" alignItems={{ sm: 'center' }} spacing={2} sx={{ mb: 3 }}>
        <Box>
          <Typography variant="overline" color="text.secondary">Inventory & Assets</Typography>
          <Typography variant="h4" component="h1" fontWeight={700}>Assets & inventory</Typography>
          <Typography color="text.secondary">Register school assets, track assignment and maintenance, and monitor IT and lab equipment.</Typography>
        </Box>
        <Button variant="contained" startIcon={<AddOutlined />} onClick={openNew}>Add asset</Button>
      </Stack>
      <Grid container spacing={2} sx={{ mb: 3 }}>
        {tiles.map(([label, value]) => (
          <Grid key={label} size={{ xs: 6, sm: 3 }}>
            <Paper variant="outlined" sx={{ p: 2, borderRadius: 3 }}>
              <Typography variant="caption" color="text.secondary" sx={{ textTransform: 'uppercase', letterSpacing: 1 }}>{label}</Typography>
              <Typography variant="h5" fontWeight={800} data-testid={`asset-figure-${label}`}>
                {register.loading ? <FigurePlaceholder label={label} /> : unread ? '—' : value}
              </Typography>
            </Paper>
          </Grid>
        ))}
      </Grid>
      <Tabs value={tab} onChange={(_, id: AssetTab) => setTab(id)} sx={{ mb: 2 }} variant="scrollable">
        {TABS.map((t) => (
          <Tab key={t.id} value={t.id} label={t.label} icon={t.id === 'maintenance' ? <BuildOutlined fontSize="small" /> : undefined} iconPosition="start" />
        ))}
      </Tabs>
      <Stack direction={{ xs: 'column', sm: 'row' }} spacing={2} sx={{ mb: 2 }}>
        <TextField size="small" placeholder="Search name, tag, location…" value={search} onChange={(e) => setSearch(e.target.value)} sx={{ flex: 1 }} />
        <TextField size="small" select label="Status" value={status} onChange={(e) => setStatus(e.target.value)} sx={{ minWidth: 180 }}>
          <MenuItem value="all">All</MenuItem>
          {ASSET_STATUSES.map((s) => <MenuItem key={s} value={s}>{s}</MenuItem>)}
        </TextField>
      </Stack>
      <RecordTable label="Assets"
        outlined
        columns={[
          {
            label: 'Asset',
            cell: (asset) => (
              <>
                <Typography fontWeight={700}>{typeof asset.name === 'string' ? asset.name : ''}</Typography>
                {asset.serialNumber ? <Typography variant="caption" color="text.secondary">S/N {asset.serialNumber}</Typography> : null}
              </>
            ),
          },
          { label: 'Tag', cell: (asset) => dash(asset.tag) },
          { label: 'Category', cell: (asset) => dash(asset.category) },
          { label: 'Status', cell: (asset) => (asset.status ? <Chip size="small" label={capitalised(asset.status)} /> : '—') },
          { label: 'Location', cell: (asset) => dash(asset.location) },
          { label: 'Cost', align: 'right', cell: (asset) => costText(asset.purchaseCost ?? 0) },
          { label: 'Next service', cell: (asset) => formatDay(asset.nextMaintenanceDate) },
          {
            label: '',
            align: 'right',
            sx: { whiteSpace: 'nowrap' },
            cell: (asset) => (
              <>
                {asset.status !== 'maintenance' && (
                  <Tooltip title="Mark maintenance">
                    <IconButton aria-label="Mark maintenance" onClick={() => void markMaintenance.run(asset._id)}>
                      <BuildOutlined fontSize="small" />
                    </IconButton>
                  </Tooltip>
                )}
                <Tooltip title="Edit"><IconButton aria-label="Edit" onClick={() => openEdit(asset)}><EditOutlined fontSize="small" /></IconButton></Tooltip>
                <Tooltip title="Delete"><IconButton aria-label="Delete" color="error" onClick={() => setDeleting(asset)}><DeleteOutline fontSize="small" /></IconButton></Tooltip>
              </>
            ),
          },
        ]}
        rows={rows}
        rowKey={(asset) => asset._id}
        loading={register.loading}
        failed={unread}
        failedText={register.error ?? undefined}
        emptyText="No assets yet. Add computers, lab gear, or furniture to the register."
      />
      <AssetDialog open={dialogOpen} editing={!!editing} values={values} saving={saveAsset.pending} error={saveAsset.error}
        onChange={setValues} onCancel={() => setDialogOpen(false)} onSave={() => void save()} />
      <ConfirmDialog open={!!deleting} title="Delete asset" message="Delete this asset?" confirmLabel="Delete"
        onCancel={() => setDeleting(null)}
        onConfirm={() => {
          const asset = deleting;
          setDeleting(null);
          if (asset) void removal.run(asset._id);
        }} />
    </Box>
  );
}
