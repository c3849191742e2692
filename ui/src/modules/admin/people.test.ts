import { describe, expect, it } from 'vitest';
import { userDisplayName as displayName, userInitial as avatarLetter } from '../../ui/format/userText';
import { mergeLocalCompanies, mergeLocalUsers } from './people';

describe('display names', () => {
  it.each([
    [{ fullName: ' Ada Moyo ' }, 'Ada Moyo'],
    [{ fullName: 'undefined', firstName: 'Ada' }, 'Ada'],
    [{ metadata: { firstName: 'Tendai', lastName: 'Dube' } }, 'Tendai Dube'],
    [{ username: 'bursar' }, 'bursar'],
    [{ email: 'jane@oak.example' }, 'jane'],
    [{ emailAddresses: [{ emailAddress: 'li@oak.example' }] }, 'li'],
    [{}, 'Unknown User'],
  ])('%j is shown as %s', (person, name) => {
    expect(displayName(person)).toBe(name);
  });

  it('take the avatar letter from the name', () => {
    expect(avatarLetter({ email: 'jane@oak.example' })).toBe('J');
  });
});

describe('local users and companies', () => {
  it('merge sign-in records and database rows by id and count each company\'s members', () => {
    const users = mergeLocalUsers(
      [{ id: 'u1', email: 'a@x', metadata: { role: 'owner', companyId: 'c1' } }, { id: 'u2', email: 'b@x', metadata: { pendingCompanyName: 'Elm' } }],
      [{ id: 'u1', orgId: 'c1', role: 'user', firstName: 'Ada' }, { clerkId: 'u3', orgId: 'c2' }, { email: 'skipped@x' }],
    );
    expect(users.map((u) => [u.id, u.name, u.role, u.companyId, u.signIn, u.database])).toEqual([
      ['u1', 'Ada', 'user', 'c1', true, true], ['u2', 'b', undefined, undefined, true, false], ['u3', 'Unknown User', undefined, 'c2', false, true],
    ]);
    const companies = mergeLocalCompanies([{ _id: 'c1', name: 'Oak' }], [{ _id: 'c1' }, { _id: { $oid: 'c2' } }], users);
    expect(companies.map((c) => [c.id, c.name, c.members, c.signIn, c.database])).toEqual([
      ['c1', 'Oak', 1, true, true], ['c2', 'Unnamed company', 1, false, true],
    ]);
    expect(users[2].companyName).toBe('Unnamed company');
  });
});
