// Personal guardian reminders: the placeholders of one student, the filled
// templates and the address each channel opens.
import type { Student } from '../api';
import type { EducationLevelMeta } from '../level/educationLevels';
import { text } from '../../../ui/format/recordText';

export type ReminderChannel = 'whatsapp' | 'sms' | 'email';

export const defaultMessageTemplate =
  'Hello {{guardianName}}, reminder regarding {{studentName}} ({{studentNumber}}) in {{className}}: {{customNote}}.';
export const defaultSubjectTemplate = 'School reminder: {{studentName}}';
export const defaultCustomNote = 'Please check your portal for details.';

/** The click-to-chat service; the path is the phone digits, the query key `text`. */
export const whatsAppChatBase = 'https://wa.me';

export interface ReminderTarget {
  student: Student;
  message: string;
  subject: string;
  phone: string;
  email: string;
}


export function fillTemplate(template: string, values: Readonly<Record<string, string>>): string {
  const filled = template.replace(/\{\{([A-Za-z0-9_]+)\}\}/g, (_, name: string) =>
    Object.prototype.hasOwnProperty.call(values, name) ? values[name] : '',
  );
  return filled.replace(/\s+/g, ' ').trim();
}

/** Digits and "+" only: what an SMS handler accepts. */
export const cleanPhone = (phone: unknown) => text(phone).replace(/[^0-9+]/g, '');

export function placeholderValues(student: Student, meta: EducationLevelMeta, customNote: string): Record<string, string> {
  return {
    guardianName: text(student.guardianName).trim() || meta.guardianLabel,
    studentName: `${text(student.firstName)} ${text(student.lastName)}`.trim(),
    studentNumber: text(student.studentNumber) || 'N/A',
    className: text(student.className) || 'Unassigned class',
    customNote: customNote.trim() || 'Please contact the school office.',
  };
}

export function reminderTarget(
  student: Student,
  meta: EducationLevelMeta,
  templates: { message: string; subject: string; customNote: string },
): ReminderTarget {
  const values = placeholderValues(student, meta, templates.customNote);
  return {
    student,
    message: fillTemplate(templates.message, values),
    subject: fillTemplate(templates.subject, values),
    phone: cleanPhone(student.guardianPhone),
    email: text(student.guardianEmail).trim(),
  };
}

export function reminderAddress(channel: ReminderChannel, target: ReminderTarget): string {
  const message = encodeURIComponent(target.message);
  if (channel === 'whatsapp') return `${whatsAppChatBase}/${target.phone.replace(/\D/g, '')}?text=${message}`;
  if (channel === 'sms') return `sms:${target.phone}?body=${message}`;
  return `mailto:${target.email}?subject=${encodeURIComponent(target.subject)}&body=${message}`;
}

export const hasContact = (channel: ReminderChannel, target: ReminderTarget) =>
  channel === 'email' ? target.email !== '' : target.phone !== '';

export function closingToast(channel: ReminderChannel, opened: number, total: number) {
  const name = channel.toUpperCase();
  if (opened === total) {
    return { severity: 'success' as const, text: `${name} opened for ${total} ${total === 1 ? 'student' : 'students'}.` };
  }
  return { severity: 'warning' as const, text: `${name} opened for ${opened}/${total}. Some popups may be blocked.` };
}
