// The security page's rules: the record kinds, the form of a record with its
// local date and time, the payload it sends, the table's cells and the search.
import type { JsonObject } from '../../api/commands.generated';
import { putOptionalTexts } from '../welfare/recordFields';
import { capitalise, matchesSearch, text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const securityKinds: readonly (readonly [kind: string, label: string])[] = [
  ['id_card', 'ID card'],
  ['gate_log', 'Gate log'],
  ['visitor', 'Visitor'],
  ['scan', 'Scan'],
];

export const kindLabel = (kind: unknown): string => securityKinds.find(([value]) => value === kind)?.[1] ?? '';

const pad = (value: number) => String(value).padStart(2, '0');

/** A moment as the local date-and-time input writes it, to the minute. */
export function localDateTime(moment: Date): string {
  return `${moment.getFullYear()}-${pad(moment.getMonth() + 1)}-${pad(moment.getDate())}T${pad(moment.getHours())}:${pad(moment.getMinutes())}`;
}

/** The input's local date and time as ISO-8601 UTC text; none when empty or unreadable. */
export function isoFromLocal(local: string): string | undefined {
  if (!local) return undefined;
  const moment = new Date(local);
  return Number.isNaN(moment.getTime()) ? undefined : moment.toISOString();
}

export interface SecurityForm {
  kind: string;
  eventAt: string;
  studentId: string;
  direction: string;
  gate: string;
  cardNumber: string;
  visitorName: string;
  purpose: string;
  hostName: string;
  notes: string;
  status: string;
  scanMethod: string;
}

const optionalTexts = ['visitorName', 'purpose', 'hostName', 'notes', 'gate', 'cardNumber'] as const;

export const newSecurityForm = (kind: string, now: Date = new Date()): SecurityForm => ({
  kind, eventAt: localDateTime(now), studentId: '', direction: 'in', gate: 'Main gate', cardNumber: '', visitorName: '', purpose: '',
  hostName: '', notes: '', status: 'active', scanMethod: 'manual',
});

export function securityFormOf(row: Row, now: Date = new Date()): SecurityForm {
  const stored = text(row.eventAt) ? new Date(text(row.eventAt)) : null;
  return {
    kind: text(row.kind),
    eventAt: localDateTime(stored && !Number.isNaN(stored.getTime()) ? stored : now),
    studentId: text(row.studentId),
    direction: text(row.direction) || 'in',
    gate: text(row.gate),
    cardNumber: text(row.cardNumber),
    visitorName: text(row.visitorName),
    purpose: text(row.purpose),
    hostName: text(row.hostName),
    notes: text(row.notes),
    status: text(row.status) || 'active',
    scanMethod: text(row.scanMethod) || 'manual',
  };
}

export function canSaveSecurity(form: SecurityForm): boolean {
  if (form.kind === 'id_card') return form.studentId !== '';
  if (form.kind === 'visitor') return form.visitorName.trim() !== '';
  return true;
}

/** Every field whatever the kind; on an edit, an emptied text goes as null so that saving clears it. */
export function securityPayload(form: SecurityForm, original: SecurityForm | null): JsonObject {
  const payload: JsonObject = { kind: form.kind };
  const eventAt = isoFromLocal(form.eventAt);
  if (eventAt) payload.eventAt = eventAt;
  if (form.studentId) payload.studentId = form.studentId;
  putOptionalTexts(payload, form, optionalTexts, original);
  return { ...payload, direction: form.direction, status: form.status, scanMethod: form.scanMethod };
}

/** The subject's line and caption. */
export function subjectOf(row: Row): { title: string; caption: string } {
  const student = `${text(row.studentFirstName)} ${text(row.studentLastName)}`.trim();
  const title = row.kind === 'visitor' ? text(row.visitorName) || 'Visitor' : student || '—';
  return { title, caption: text(row.studentNumber) || text(row.hostName) || '—' };
}

export function detailsOf(row: Row): string {
  const parts = [text(row.direction).toUpperCase(), text(row.gate), text(row.cardNumber) ? `Card ${text(row.cardNumber)}` : '', text(row.purpose)];
  return parts.filter(Boolean).join(' · ') || '—';
}

export const statusText = (row: Row): string => capitalise(row.status) || '—';

export const searchSecurityRecords = (rows: readonly Row[], search: string): Row[] =>
  rows.filter((row) => matchesSearch(search, [
    `${text(row.studentFirstName)} ${text(row.studentLastName)}`, text(row.studentNumber), text(row.visitorName), text(row.cardNumber), text(row.gate),
  ]));
