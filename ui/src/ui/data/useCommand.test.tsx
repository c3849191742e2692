import { fireEvent, screen, waitFor } from '@testing-library/react';
import type { ApiResponse } from '../../api/envelope';
import { renderPage } from '../../test/renderPage';
import { useCommand } from './useCommand';
import { useCommandAction } from './useCommandAction';

let stored = 0;
const readCount = vi.fn(async (): Promise<ApiResponse<number>> => ({ success: true, data: stored }));

function Figure() {
  const count = useCommand(readCount, []);
  return <p>{count.loading ? 'loading' : `count ${count.data}`}</p>;
}

function Adder({ answer, shown }: { answer: () => Promise<ApiResponse<null>>; shown: 'inline' | 'notify' }) {
  const add = useCommandAction(answer, { shown, success: 'Added', failed: 'Not added' });
  return (
    <>
      <button onClick={() => void add.run()}>Add</button>
      {add.error && <span role="status">{add.error}</span>}
    </>
  );
}

describe('command hooks', () => {
  beforeEach(() => {
    stored = 0;
    readCount.mockClear();
  });

  it('refresh every load on the page after a change, and confirm it once', async () => {
    const add = async (): Promise<ApiResponse<null>> => {
      stored += 1;
      return { success: true, data: null };
    };
    renderPage(<><Figure /><Adder answer={add} shown="notify" /></>);
    await screen.findByText('count 0');
    fireEvent.click(screen.getByText('Add'));
    await screen.findByText('count 1');
    expect(screen.getByRole('alert').textContent).toContain('Added');
  });

  it.each([
    ['a failed envelope', async () => ({ success: false, error: 'Class capacity reached (200)' }), 'Class capacity reached (200)'],
    ['a rejected call', async () => Promise.reject('Not signed in'), 'Not signed in'],
    ['a refusal without a text of its own', async () => ({ success: false }), 'Not added'],
    ['a rejection without a text of its own', async () => Promise.reject(new Error('')), 'Not added'],
  ])('show %s: inline beside the form, or as the one notification', async (_name, fail, text) => {
    const { unmount } = renderPage(<><Figure /><Adder answer={fail as () => Promise<ApiResponse<null>>} shown="inline" /></>);
    await screen.findByText('count 0');
    fireEvent.click(screen.getByText('Add'));
    expect((await screen.findByRole('status')).textContent).toContain(text);
    expect(screen.queryByRole('alert')).toBeNull();
    // Nothing changed, so nothing reloads.
    expect(readCount).toHaveBeenCalledTimes(1);
    unmount();

    renderPage(<Adder answer={fail as () => Promise<ApiResponse<null>>} shown="notify" />);
    fireEvent.click(screen.getByText('Add'));
    expect((await screen.findByRole('alert')).textContent).toContain(text);
  });

  it('keep a load refused for access out of the notice, its text kept for the page', async () => {
    const texts = ['Access denied: you are not assigned the school module', 'Only the organisation owner can perform this action'];
    for (const text of texts) {
      const load = async (): Promise<ApiResponse<number>> => ({ success: false, error: text });
      function Refused() {
        const read = useCommand(load, []);
        return <p>{read.loading ? 'loading' : `failed: ${read.error}`}</p>;
      }
      const { unmount } = renderPage(<Refused />);
      await screen.findByText(`failed: ${text}`);
      expect(screen.queryByRole('alert')).toBeNull();
      unmount();
    }
  });

  it('notify a failed load with its text and leave loading', async () => {
    readCount.mockImplementationOnce(async () => ({ success: false, error: 'Not signed in' }));
    renderPage(<Figure />);
    expect((await screen.findByRole('alert')).textContent).toContain('Not signed in');
    await waitFor(() => expect(screen.queryByText('count undefined')).not.toBeNull());
  });
});
