// The communications log: announcements, SMS, e-mail and templates by tab,
// with their figures, publish or mark-sent, edit and delete.
import { Add, Delete, Edit, Publish } from '@mui/icons-material';
import { Chip, Button, IconButton, Tooltip, Typography } from '@mui/material';
import { useState } from 'react';
import type { CommunicationsStats, JsonObject } from '../../api/commands.generated';
import { EditedRecordDialog } from '../../ui/dialogs/RecordFormDialog';
import { useRecordDialog, type DialogMode } from '../../ui/data/useRecordDialog';
import { recordChoices } from '../../ui/forms/FormFields';
import { optionalTexts } from '../../ui/forms/optionalValues';
import { useCommand } from '../../ui/data/useCommand';
import { useRecordChanges } from '../../ui/data/useRecordChanges';
import { capitalise, searched, text } from '../../ui/format/recordText';
import { ModulePageShell } from '../../ui/page/ModulePageShell';
import { SearchedRecordList } from '../../ui/list/SearchedRecordList';
import { getClasses } from '../school/api';
import { createCommunicationsRecord, deleteCommunicationsRecord, getCommunicationsRecords, getCommunicationsStats, updateCommunicationsRecord } from './api';
import { kindLabels, statusColors } from './communicationsText';
import { useDateFormat } from '../dates/DateFormatProvider';
import type { Row } from '../../api/answers';
import { figureCards } from '../../ui/page/figureCards';

const tabs = [
  { kind: 'announcement', label: 'Announcements', button: 'New announcement' },
  { kind: 'sms', label: 'Bulk SMS', button: 'Compose SMS' },
  { kind: 'email', label: 'Email', button: 'Compose email' },
  { kind: 'template', label: 'Templates', button: 'New template' },
] as const;
const kindChoices = Object.entries(kindLabels);
const audienceChoices = ['all', 'students', 'parents', 'staff', 'class'].map((value) => [value, capitalise(value)] as const);
const statusChoices = Object.keys(statusColors).map((value) => [value, capitalise(value)] as const);
const noFigures: CommunicationsStats = { total: 0, announcement: 0, sms: 0, email: 0, whatsapp: 0, template: 0, published: 0 };
const formKeys = ['title', 'kind', 'status', 'audience', 'body', 'channel', 'scheduledAt', 'classId', 'className', 'notes'] as const;
type Form = Record<(typeof formKeys)[number], string>;
const newForm = (kind: string): Form => ({ title: '', kind, status: 'draft', audience: 'all', body: '', channel: kind === 'announcement' ? 'in-app' : kind, scheduledAt: '', classId: '', className: '', notes: '' });

export function CommunicationsView() {
  const { formatDate } = useDateFormat();
  const [tab, setTab] = useState(0);
  const [search, setSearch] = useState('');
  const kind = tabs[tab].kind;

  const list = useCommand(() => getCommunicationsRecords({ kind }), [kind]);
  const stats = useCommand(() => getCommunicationsStats(), []);
  const classList = useCommand(() => getClasses(), []);
  const rows: Row[] = list.data ?? [];
  const figures: CommunicationsStats = stats.data ?? noFigures;
  const classes = (classList.data ?? []) as Row[];

  const { act } = useRecordChanges();
  const dialog = useRecordDialog<Form>({ create: createCommunicationsRecord, update: updateCommunicationsRecord });
  const payload = (form: Form, _original: Form | null, mode: DialogMode): JsonObject => {
    const input: JsonObject = {
      title: form.title.trim(), kind: form.kind, status: form.status, audience: form.audience,
      ...optionalTexts(form, ['body', 'channel', 'notes', 'scheduledAt', 'classId'], mode === 'edit'),
    };
    const chosenClass = classes.find((klass) => text(klass._id) === form.classId);
    if (chosenClass) input.className = text(chosenClass.name);
    return input;
  };

  const shown = searched(rows, search, (row) => [row.title, row.body, kindLabels[text(row.kind)]]);

  return (
    <>
      <ModulePageShell
        overline="Communication"
        title="Communications"
        subtitle="Announcements, SMS/email campaigns, and reusable templates. Messages are logged locally; connect a gateway later for live delivery."
        heroChips={<Button variant="contained" startIcon={<Add />} onClick={() => dialog.show(null, newForm(kind))}>{tabs[tab].button}</Button>}
        statCards={figureCards(figures, [['Announcements', 'announcement'], ['SMS', 'sms'], ['Emails', 'email'], ['Published / sent', 'published']])}
        figuresLoading={stats.loading}
        tabs={tabs.map((entry, index) => ({ id: index, label: entry.label }))}
        tabIndex={tab}
        onTabChange={(next) => { setTab(next); setSearch(''); }}
      >
        <SearchedRecordList label="Messages" outlined
          search={{ placeholder: 'Search title or body…', value: search, onChange: setSearch }}
          rows={shown}
          loading={list.loading} failed={list.error !== null}
          stackBelow="sm"
          emptyText="No records yet."
          columns={[
            { label: 'Title', cell: (row) => (<><Typography fontWeight={700}>{text(row.title)}</Typography><Typography variant="caption" noWrap display="block" sx={{ maxWidth: 360 }}>{text(row.body)}</Typography></>) },
            { label: 'Audience', cell: (row) => capitalise(text(row.audience)) },
            { label: 'Status', cell: (row) => <Chip size="small" label={capitalise(text(row.status))} color={statusColors[text(row.status)] ?? 'default'} /> },
            { label: 'Updated', cell: (row) => formatDate(text(row.updatedAt) || text(row.createdAt)) },
            { label: '', align: 'right', cell: (row) => {
              const announcement = text(row.kind) === 'announcement';
              return (<>
                {['draft', 'scheduled'].includes(text(row.status)) && (
                  <Tooltip title={announcement ? 'Publish' : 'Mark sent'}>
                    <IconButton size="small" onClick={() => act(() => updateCommunicationsRecord(text(row._id), { status: announcement ? 'published' : 'sent' }))}><Publish fontSize="small" /></IconButton>
                  </Tooltip>
                )}
                <Tooltip title="Edit"><IconButton size="small" onClick={() => dialog.show(text(row._id), { ...Object.fromEntries(formKeys.map((key) => [key, text(row[key])])) as Form, scheduledAt: text(row.scheduledAt).slice(0, 16) })}><Edit fontSize="small" /></IconButton></Tooltip>
                <Tooltip title="Delete"><IconButton size="small" color="error" onClick={() => act(() => deleteCommunicationsRecord(text(row._id)), 'Delete this communication?')}><Delete fontSize="small" /></IconButton></Tooltip>
              </>);
            } },
          ]}
        />
      </ModulePageShell>

      <EditedRecordDialog
        dialog={dialog} title={dialog.mode === 'edit' ? 'Edit' : tabs[tab].button} payload={payload} canSave={(form) => !!form.title.trim()}
        fields={(form) => [
          { key: 'title', label: 'Title', required: true },
          [{ key: 'kind', label: 'Kind', choices: kindChoices }, { key: 'audience', label: 'Audience', choices: audienceChoices }],
          form.audience === 'class' && { key: 'classId', label: 'Class', choices: recordChoices(classes) },
          { key: 'body', label: 'Message body', minRows: 4 },
          [{ key: 'status', label: 'Status', choices: statusChoices }, { key: 'scheduledAt', label: 'Schedule', type: 'datetime-local' }],
        ]}
      />
    </>
  );
}
