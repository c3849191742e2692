// The labels, colours and orderings the communications and notifications
// pages share.
import { text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

export const kindLabels: Record<string, string> = { announcement: 'Announcement', sms: 'SMS', email: 'Email', whatsapp: 'WhatsApp', template: 'Template' };
export const statusColors: Record<string, 'default' | 'info' | 'success' | 'warning'> = { draft: 'default', scheduled: 'info', published: 'success', sent: 'success', archived: 'warning' };

export const isDelivered = (row: Row) => text(row.status) === 'published' || text(row.status) === 'sent';

/** The time a delivered record shows: `sentAt`, else `updatedAt`, else `createdAt`. */
export const deliveredAt = (row: Row) => text(row.sentAt) || text(row.updatedAt) || text(row.createdAt);

/** The published records, newest first. */
export function publishedNewestFirst(rows: Row[]): Row[] {
  return rows.filter(isDelivered).sort((a, b) => (deliveredAt(a) < deliveredAt(b) ? 1 : deliveredAt(a) > deliveredAt(b) ? -1 : 0));
}
