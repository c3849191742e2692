// Renders a page part inside the shared page services the root layout gives
// every page: the notification, the confirmation dialog and the change count.
// Confirmations stay until closed, so a test reads them however slowly it runs.
import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { DataChangesProvider } from '../ui/data/DataChanges';
import { FeedbackProvider } from '../ui/feedback/FeedbackProvider';

export function renderPage(ui: ReactElement) {
  return render(
    <FeedbackProvider successShownMs={null}>
      <DataChangesProvider>{ui}</DataChangesProvider>
    </FeedbackProvider>,
  );
}
