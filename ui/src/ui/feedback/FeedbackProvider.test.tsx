import { Dialog, DialogActions, Button } from '@mui/material';
import { screen } from '@testing-library/react';
import { useEffect } from 'react';
import { renderPage } from '../../test/renderPage';
import { useFeedback } from './FeedbackProvider';

function DialogWithNotice() {
  const { notify } = useFeedback();
  useEffect(() => notify('error', 'The list could not be loaded'), [notify]);
  return <Dialog open><DialogActions><Button>Record school fee</Button></DialogActions></Dialog>;
}

describe('the shared notice', () => {
  it('stands above an open dialog at the top of the window, clear of its buttons at the foot', async () => {
    renderPage(<DialogWithNotice />);
    const notice = (await screen.findByText('The list could not be loaded')).closest('.MuiSnackbar-root') as HTMLElement;
    const dialog = screen.getByRole('button', { name: 'Record school fee' }).closest('.MuiDialog-root') as HTMLElement;
    const layer = (element: HTMLElement) => Number(getComputedStyle(element).zIndex);
    expect(layer(dialog)).toBeGreaterThan(0);
    expect(layer(notice)).toBeGreaterThan(layer(dialog));
    expect(getComputedStyle(notice).top).toMatch(/px$/);
    expect(getComputedStyle(notice).bottom).not.toMatch(/px$/);
  });
});
