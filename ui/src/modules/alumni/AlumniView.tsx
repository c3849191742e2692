// Alumni of the active education level: the directory, events and
// donations by tab, with the record dialog whose fields follow the kind.
import { Add, Delete, Edit } from '@mui/icons-material';
import { Button, Chip, IconButton, Tooltip, Typography } from '@mui/material';
import { useState } from 'react';
import type { AlumniStats, JsonObject } from '../../api/commands.generated';
import { EditedRecordDialog } from '../../ui/dialogs/RecordFormDialog';
import { useRecordDialog, type DialogMode } from '../../ui/data/useRecordDialog';
import type { FieldRow } from '../../ui/forms/FormFields';
import { useCommand } from '../../ui/data/useCommand';
import { useRecordChanges } from '../../ui/data/useRecordChanges';
import { optionalText } from '../../ui/forms/optionalValues';
import { orDash, searched, text, todayUtc } from '../../ui/format/recordText';
import type { RecordColumn } from '../../ui/list/RecordTable';
import { SearchedRecordList } from '../../ui/list/SearchedRecordList';
import { LevelAreaPage } from '../school/level/LevelAreaPage';
import { useSchoolLevel } from '../school/level/SchoolLevelProvider';
import { createAlumniRecord, deleteAlumniRecord, getAlumniRecords, getAlumniStats, updateAlumniRecord } from './api';
import { moneyValue } from '../../ui/format/money';
import { useCurrency } from '../currencies/CurrencyProvider';
import { useDateFormat } from '../dates/DateFormatProvider';
import type { Row } from '../../api/answers';
import { figureCards } from '../../ui/page/figureCards';

const tabs = [
  { kind: 'profile', label: 'Directory', button: 'Add alumni' },
  { kind: 'event', label: 'Events', button: 'Add event' },
  { kind: 'donation', label: 'Donations', button: 'Record donation' },
] as const;
const employment: [string, string][] = [['employed', 'Employed'], ['self_employed', 'Self-employed'], ['studying', 'Studying'], ['unemployed', 'Unemployed'], ['unknown', 'Unknown']];
const noFigures: AlumniStats = { alumni: 0, events: 0, donations: 0, employed: 0, donationTotal: 0, total: 0 };
const textKeys = ['firstName', 'lastName', 'program', 'employer', 'jobTitle', 'email', 'phone', 'title', 'location', 'donorName', 'notes'] as const;
type Form = Record<string, string>;

// Each kind's fields in the dialog; every kind ends with its notes.
const kindFields: Record<string, FieldRow<Form>[]> = {
  profile: [
    { key: 'firstName', label: 'First name', required: true }, { key: 'lastName', label: 'Last name', required: true },
    { key: 'graduationYear', label: 'Graduation year' }, { key: 'program', label: 'Program' },
    { key: 'employmentStatus', label: 'Employment', choices: employment },
    { key: 'employer', label: 'Employer' }, { key: 'jobTitle', label: 'Job title' }, { key: 'email', label: 'Email' }, { key: 'phone', label: 'Phone' },
  ],
  event: [{ key: 'title', label: 'Title', required: true }, { key: 'eventDate', label: 'Date', type: 'date' }, { key: 'location', label: 'Location' }],
  donation: [{ key: 'donorName', label: 'Donor name' }, { key: 'amount', label: 'Amount', required: true, type: 'number', money: true }, { key: 'donationDate', label: 'Date', type: 'date' }],
};

function freshForm(kind: string, level: string): Form {
  if (kind === 'event') return { kind, title: '', location: '', notes: '', eventDate: todayUtc(), educationLevel: level };
  if (kind === 'donation') return { kind, donorName: '', notes: '', amount: '0', donationDate: todayUtc(), educationLevel: level };
  return { kind, firstName: '', lastName: '', program: '', employer: '', jobTitle: '', email: '', phone: '', notes: '', graduationYear: String(new Date().getUTCFullYear()), employmentStatus: 'unknown', educationLevel: level };
}

function canSave(kind: string, form: Form): boolean {
  if (kind === 'event') return !!form.title?.trim();
  if (kind === 'donation') return moneyValue(form.amount ?? '') > 0;
  return !!form.firstName?.trim() && !!form.lastName?.trim();
}

export function AlumniView() {
  const { formatDay } = useDateFormat();
  const { formatMoney } = useCurrency();
  const { activeLevel } = useSchoolLevel();
  const [tab, setTab] = useState(0);
  const [search, setSearch] = useState('');
  const tabKind = tabs[tab].kind;

  const list = useCommand(() => getAlumniRecords({ kind: tabKind, educationLevel: activeLevel }), [tabKind, activeLevel]);
  const stats = useCommand(() => getAlumniStats(), []);
  const rows: Row[] = list.data ?? [];
  const figures: AlumniStats = stats.data ?? noFigures;
  const { act } = useRecordChanges();
  const dialog = useRecordDialog<Form>({ create: createAlumniRecord, update: updateAlumniRecord });

  // A record of an unknown kind is edited as one of the open tab's kind.
  const kindOf = (form: Form) => (form.kind === 'event' || form.kind === 'donation' || form.kind === 'profile' ? form.kind : tabKind);
  const payload = (form: Form, _original: Form | null, mode: DialogMode): JsonObject => {
    const input: JsonObject = { ...form, kind: kindOf(form), educationLevel: activeLevel };
    for (const key of textKeys) {
      if (!(key in form)) continue;
      const value = optionalText(form[key] ?? '', mode === 'edit');
      if (value === undefined) delete input[key];
      else input[key] = value;
    }
    if (form.amount === undefined || form.amount === '') delete input.amount;
    else input.amount = moneyValue(form.amount);
    if (!form.graduationYear) delete input.graduationYear;
    return input;
  };

  const shown = searched(rows, search, (row) => [
    ['firstName', 'lastName', 'donorName', 'title'].map((key) => text(row[key])).join(' '), row.program, row.employer, row.email,
  ]);
  const actions: RecordColumn<Row> = { label: '', align: 'right', cell: (row) => (<>
    <Tooltip title="Edit"><IconButton size="small" onClick={() => dialog.show(text(row._id), {
      ...Object.fromEntries(textKeys.map((key) => [key, text(row[key])])), kind: text(row.kind), graduationYear: text(row.graduationYear),
      employmentStatus: text(row.employmentStatus) || 'unknown', eventDate: text(row.eventDate).slice(0, 10), donationDate: text(row.donationDate).slice(0, 10),
      amount: text(row.amount), educationLevel: text(row.educationLevel) || activeLevel })}><Edit fontSize="small" /></IconButton></Tooltip>
    <Tooltip title="Delete"><IconButton size="small" color="error" onClick={() => act(() => deleteAlumniRecord(text(row._id)), 'Delete this record?')}><Delete fontSize="small" /></IconButton></Tooltip>
  </>) };
  const columns: RecordColumn<Row>[][] = [
    [
      { label: 'Name', cell: (row) => <Typography fontWeight={700}>{text(row.firstName)} {text(row.lastName)}</Typography> },
      { label: 'Year', cell: (row) => orDash(text(row.graduationYear)) },
      { label: 'Program', cell: (row) => orDash(text(row.program)) },
      { label: 'Employment', cell: (row) => (<>
        <Chip size="small" label={(employment.find(([value]) => value === (text(row.employmentStatus) || 'unknown')) ?? ['', ''])[1]} />
        {(text(row.jobTitle) || text(row.employer)) && <Typography variant="caption" display="block">{[text(row.jobTitle), text(row.employer)].filter(Boolean).join(' · ')}</Typography>}
      </>) },
      { label: 'Contact', cell: (row) => text(row.email) || text(row.phone) || '—' },
      actions,
    ],
    [
      { label: 'Event', cell: (row) => <Typography fontWeight={700}>{text(row.title)}</Typography> },
      { label: 'Date', cell: (row) => formatDay(row.eventDate) },
      { label: 'Location', cell: (row) => orDash(text(row.location)) },
      actions,
    ],
    [
      { label: 'Donor', cell: (row) => <Typography fontWeight={700}>{text(row.donorName) || 'Anonymous'}</Typography> },
      { label: 'Date', cell: (row) => formatDay(row.donationDate) },
      { label: 'Amount', align: 'right', cell: (row) => formatMoney(moneyValue(row.amount)) },
      actions,
    ],
  ];

  return (
    <>
      <LevelAreaPage
        overline="Examinations"
        title="Alumni"
        subtitle="Directory of graduates, employment tracking, alumni events, and donations."
        actions={<Button variant="contained" startIcon={<Add />} onClick={() => dialog.show(null, freshForm(tabKind, activeLevel))}>{tabs[tab].button}</Button>}
        statCards={figureCards(figures, [['Alumni', 'alumni'], ['Employed', 'employed'], ['Events', 'events'], ['Donations', 'donationTotal']])}
        figuresLoading={stats.loading}
        tabs={tabs.map((entry, index) => ({ id: index, label: entry.label }))}
        tabIndex={tab}
        onTabChange={(next) => { setTab(next); setSearch(''); }}
      >
        <SearchedRecordList outlined label={`Alumni ${tabs[tab].label.toLowerCase()}`} search={{ placeholder: 'Search…', value: search, onChange: setSearch }} rows={shown} loading={list.loading} failed={list.error !== null} emptyText="No records yet." columns={columns[tab]} />
      </LevelAreaPage>

      <EditedRecordDialog
        dialog={dialog} title={dialog.mode === 'edit' ? 'Edit record' : tabs[tab].button} payload={payload}
        canSave={(form) => canSave(kindOf(form), form)}
        fields={(form) => [...kindFields[kindOf(form)], { key: 'notes', label: 'Notes', minRows: 2 }]}
      />
    </>
  );
}
