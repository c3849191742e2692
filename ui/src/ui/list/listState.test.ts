// @vitest-environment jsdom
import { renderHook, act } from '@testing-library/react';
import { listStateOf } from './listState';
import { usePagedRows } from './usePagedRows';

describe('list state', () => {
  it.each([
    [{ loading: true, total: 0, shown: 0 }, 'loading'],
    [{ loading: false, failed: true, total: 0, shown: 0 }, 'failed'],
    [{ loading: false, total: 0, shown: 0 }, 'empty'],
    [{ loading: false, total: 4, shown: 0 }, 'no-match'],
    [{ loading: false, total: 4, shown: 2 }, 'rows'],
    // A reload after a change keeps the rows it has instead of flashing placeholders.
    [{ loading: true, total: 4, shown: 4 }, 'rows'],
  ] as const)('%j is %s', (counts, state) => {
    expect(listStateOf(counts)).toBe(state);
  });
});

describe('paged rows', () => {
  const items = Array.from({ length: 60 }, (_, i) => i);

  it('shows one page, back to the first on a new filter, and stays in range when rows go', () => {
    const { result, rerender } = renderHook(({ list, key }) => usePagedRows(list, key, 25), { initialProps: { list: items, key: 'a' } });
    expect(result.current.rows).toEqual(items.slice(0, 25));
    act(() => result.current.setPage(2));
    expect(result.current.rows).toEqual(items.slice(50, 60));
    rerender({ list: items.slice(0, 30), key: 'a' });
    expect(result.current.page).toBe(1);
    expect(result.current.rows).toEqual(items.slice(25, 30));
    rerender({ list: items, key: 'b' });
    expect(result.current.page).toBe(0);
  });
});
