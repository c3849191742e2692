import { Outlet, useLocation } from 'react-router';
import { ErrorBoundary } from '../modules/errors/ErrorBoundary';
import { DataChangesProvider } from '../ui/data/DataChanges';
import { FeedbackProvider } from '../ui/feedback/FeedbackProvider';
import { ThemeRestorer } from '../ui/theme/ThemeRestorer';

/**
 * Below the theme and sign-in state: the organisation theme, the shared
 * notification and confirmation, the page's change count and the error boundary.
 */
export function RootLayout() {
  const { pathname } = useLocation();
  return (
    <FeedbackProvider>
      <DataChangesProvider>
        <ThemeRestorer />
        <ErrorBoundary resetKey={pathname}>
          <Outlet />
        </ErrorBoundary>
      </DataChangesProvider>
    </FeedbackProvider>
  );
}
