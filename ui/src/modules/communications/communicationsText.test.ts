import { describe, expect, it } from 'vitest';
import { publishedNewestFirst } from './communicationsText';

describe('published announcements', () => {
  it('keeps delivered records, newest by sent time, then update, then creation', () => {
    const rows = [
      { _id: 'draft', status: 'draft', updatedAt: '2025-09-01' },
      { _id: 'old', status: 'published', sentAt: '2025-01-01', updatedAt: '2025-12-01' },
      { _id: 'unsent', status: 'published', updatedAt: '2025-06-01' },
      { _id: 'sms', status: 'sent', createdAt: '2025-03-01' },
    ];
    expect(publishedNewestFirst(rows).map((row) => row._id)).toEqual(['unsent', 'sms', 'old']);
  });
});
