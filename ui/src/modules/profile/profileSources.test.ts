import { describe, expect, it } from 'vitest';
import { mergeProfileSources, profileFromAccount, profileFromClientUser } from './profileSources';

describe('profile sources', () => {
  it('lets later sources win without blanks wiping earlier values', () => {
    const merged = mergeProfileSources(
      profileFromClientUser({ id: 'u1', firstName: 'Ann', publicMetadata: { role: 'owner', phone: '555' } }),
      profileFromAccount({ id: 'u1', email: 'ann@oak.example', passwordHash: '', metadata: { companyName: 'Oak' } }),
      { phone: '   ', lastName: 'Lee' },
    );
    expect(merged).toMatchObject({ id: 'u1', email: 'ann@oak.example', firstName: 'Ann', lastName: 'Lee', phone: '555', role: 'owner', companyName: 'Oak' });
  });
});
