import { describe, expect, it } from 'vitest';
import { educationLevelMeta } from '../level/educationLevels';
import { cleanPhone, closingToast, fillTemplate, reminderAddress, reminderTarget } from './reminderMessages';

const templates = { message: 'Hi {{guardianName}} {{unknownName}}, {{studentName}} in {{className}}.', subject: 'S: {{studentName}}', customNote: ' ' };

describe('reminder messages', () => {
  it('fills known placeholders, drops unknown ones and squeezes white space', () => {
    expect(fillTemplate('  A {{x}}  {{nope}}\n B ', { x: '1' })).toBe('A 1 B');
  });

  it('greets with the level label and names a missing class', () => {
    const target = reminderTarget({ _id: '1', firstName: 'Zoe', lastName: 'Banda' }, educationLevelMeta.primary, templates);
    expect(target.message).toBe('Hi Parent / guardian , Zoe Banda in Unassigned class.');
    expect(target.subject).toBe('S: Zoe Banda');
  });

  it('keeps digits and + for SMS and only digits for WhatsApp', () => {
    const target = reminderTarget({ _id: '1', guardianPhone: '+263 (77) 123-4567', guardianEmail: ' m@x.example ' }, educationLevelMeta.tertiary, templates);
    expect(cleanPhone('+263 (77) 123-4567')).toBe('+263771234567');
    expect(reminderAddress('sms', target)).toMatch(/^sms:\+263771234567\?body=/);
    expect(reminderAddress('whatsapp', target)).toMatch(/^https:\/\/wa\.me\/263771234567\?text=Hi%20Sponsor/);
    expect(reminderAddress('email', target)).toMatch(/^mailto:m@x\.example\?subject=S%3A&body=/);
  });

  it('words the closing toast', () => {
    expect(closingToast('email', 3, 3)).toEqual({ severity: 'success', text: 'EMAIL opened for 3 students.' });
    expect(closingToast('sms', 1, 1).text).toBe('SMS opened for 1 student.');
    expect(closingToast('whatsapp', 1, 2).text).toBe('WHATSAPP opened for 1/2. Some popups may be blocked.');
  });
});
