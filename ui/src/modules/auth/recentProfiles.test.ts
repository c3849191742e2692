// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { avatarColorFor, getRecentUserIds, orderProfiles, rememberRecentUser } from './recentProfiles';
import { toAuthError, type PublicProfile } from './authService';

describe('recent sign-in profiles', () => {
  it('keeps the last eight ids, newest first, each once', () => {
    for (let i = 1; i <= 9; i += 1) rememberRecentUser(`u${i}`);
    rememberRecentUser('u5');
    expect(getRecentUserIds()).toEqual(['u5', 'u9', 'u8', 'u7', 'u6', 'u4', 'u3', 'u2']);
  });

  it.each([
    ['{"a":1}', []],
    ['["a",1,"b",null]', ['a', 'b']],
    ['not json', []],
  ])('reads %s as %j', (stored, expected) => {
    window.localStorage.setItem('sq_recent_user_ids', stored);
    expect(getRecentUserIds()).toEqual(expected);
  });

  it('gives every id a fixed palette colour', () => {
    expect(avatarColorFor('abc')).toBe('#4527a0');
    expect(avatarColorFor('')).toBe('#1565c0');
    expect(avatarColorFor('offline_1_x')).toBe(avatarColorFor('offline_1_x'));
  });

  it('orders recent profiles first, then by name', () => {
    const profile = (id: string, displayName: string) => ({ id, displayName }) as PublicProfile;
    const ordered = orderProfiles([profile('a', 'Zed'), profile('b', 'Amy'), profile('c', 'Bob')], ['c']);
    expect(ordered.map((p) => p.id)).toEqual(['c', 'b', 'a']);
  });

  it.each([
    ['User already exists', 'User already exists'],
    [{ message: 'From message' }, 'From message'],
    [{ error: 'From error' }, 'From error'],
    [{}, 'Registration failed'],
    [42, '42'],
  ])('turns %j into the error %s', (value, message) => {
    expect(toAuthError(value, 'Registration failed').message).toBe(message);
  });
});
