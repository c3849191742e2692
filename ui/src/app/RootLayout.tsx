import { Outlet, useLocation } from 'react-router';
import { StoreKeyNotice } from '../modules/backend/StoreKeyNotice';
import { ErrorBoundary } from '../modules/errors/ErrorBoundary';
import { DataChangesProvider } from '../ui/data/DataChanges';
import { FeedbackProvider } from '../ui/feedback/FeedbackProvider';
import { ThemeRestorer } from '../ui/theme/ThemeRestorer';

/**
 * Below the theme and sign-in state: the organisation theme, the shared
 * notification and confirmation, the page's change count, the error boundary,
 * and above every screen the native side's refusal of the data folder's key.
 */
export function RootLayout() {
  const { pathname } = useLocation();
  return (
    <FeedbackProvider>
      <DataChangesProvider>
        <ThemeRestorer />
        <StoreKeyNotice />
        <ErrorBoundary resetKey={pathname}>
          <Outlet />
        </ErrorBoundary>
      </DataChangesProvider>
    </FeedbackProvider>
  );
}
