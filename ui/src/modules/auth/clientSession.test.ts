// @vitest-environment jsdom
import {
  clearOfflineClientSession, OFFLINE_AUTH_CHANGED_EVENT, setOfflineClientSession, setOfflineClientSessionAndNotify,
} from './clientSession';
import { toOfflineUserRecord } from './records';

const cookie = (name: string) =>
  document.cookie.split('; ').find((c) => c.startsWith(name + '='))?.slice(name.length + 1);

describe('client session', () => {
  it('writes the record, the session cookie and the profile cookie', () => {
    const record = toOfflineUserRecord({
      id: 'u1', email: 'a@b.c', firstName: 'Ada', companyId: 'c1',
      metadata: { role: 'owner', companyName: 'Oak & Co', allowedModules: ['finance'], username: 'ada' },
      createdAt: 1767225600000,
    });
    setOfflineClientSession(record);
    expect(JSON.parse(sessionStorage.getItem('offline_user')!)).toEqual({ ...record, passwordHash: '' });
    expect(cookie('offline_session')).toBe('1');
    expect(JSON.parse(decodeURIComponent(cookie('offline_profile')!))).toEqual({
      id: 'u1', email: 'a@b.c', firstName: 'Ada', username: 'ada', role: 'owner', companyId: 'c1',
      companyName: 'Oak & Co', allowedModules: ['finance'],
    });
  });

  it('builds a profile from the record alone when it has no metadata', () => {
    setOfflineClientSession(toOfflineUserRecord({ id: 'u2', username: 'bo', lastName: 'Lee' }));
    expect(JSON.parse(decodeURIComponent(cookie('offline_profile')!))).toEqual({ id: 'u2', lastName: 'Lee', username: 'bo' });
  });

  it('clears everything, also when nothing was stored', () => {
    clearOfflineClientSession();
    setOfflineClientSession(toOfflineUserRecord({ id: 'u3' }));
    clearOfflineClientSession();
    expect(sessionStorage.getItem('offline_user')).toBeNull();
    expect(cookie('offline_session')).toBeUndefined();
    expect(cookie('offline_profile')).toBeUndefined();
  });

  it('announces the change only when asked to', () => {
    const heard = vi.fn();
    window.addEventListener(OFFLINE_AUTH_CHANGED_EVENT, heard);
    setOfflineClientSession(toOfflineUserRecord({ id: 'u4' }));
    expect(heard).not.toHaveBeenCalled();
    setOfflineClientSessionAndNotify(toOfflineUserRecord({ id: 'u4' }));
    expect(heard).toHaveBeenCalledTimes(1);
    window.removeEventListener(OFFLINE_AUTH_CHANGED_EVENT, heard);
  });

  it('keeps the record members in order with an empty hash', () => {
    expect(Object.keys(toOfflineUserRecord({ createdAt: 1, id: 'a', email: 'e' }))).toEqual(['id', 'email', 'passwordHash', 'createdAt']);
  });
});
