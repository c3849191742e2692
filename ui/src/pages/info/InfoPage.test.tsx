import { fireEvent, screen, waitFor } from '@testing-library/react';
import { installFakeBridge } from '../../test/fakeBridge';
import { renderPage } from '../../test/renderPage';
import { InfoPage } from './InfoPage';

describe('InfoPage company search', () => {
  afterEach(() => delete window.webkit);

  it('searches once typing pauses, keeps the results of a failed search and asks for two letters', async () => {
    let fail = false;
    const bridge = installFakeBridge({
      org_search_cmd: ({ query }) => (fail ? { success: false, error: 'offline' } : { success: true, data: [{ _id: { $oid: 'o1' }, name: `${String(query)} School` }] }),
    });
    renderPage(<InfoPage />);
    fireEvent.click(screen.getByText('Join Existing Company'));
    const box = screen.getByLabelText('Search for Company');
    fireEvent.change(box, { target: { value: 'O' } });
    expect(screen.getByText('Type at least 2 characters to search')).toBeTruthy();
    fireEvent.change(box, { target: { value: 'Oa' } });
    fireEvent.change(box, { target: { value: 'Oak' } });
    await screen.findByText('Oak School');
    expect(bridge.calls).toEqual([{ command: 'org_search_cmd', args: { query: 'Oak', limit: 10 } }]);
    expect(screen.queryByRole('progressbar')).toBeNull();

    fail = true;
    fireEvent.change(box, { target: { value: 'Oaks' } });
    await waitFor(() => expect(bridge.calls).toHaveLength(2));
    await waitFor(() => expect(screen.queryByRole('progressbar')).toBeNull());
    expect(screen.getByText('Oak School')).toBeTruthy();

    fireEvent.change(box, { target: { value: 'O' } });
    expect(screen.queryByText('Oak School')).toBeNull();
  });
});
