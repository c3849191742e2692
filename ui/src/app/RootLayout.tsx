import { Outlet, useLocation } from 'react-router';
import { ErrorBoundary } from '../modules/errors/ErrorBoundary';
import { ThemeRestorer } from '../ui/theme/ThemeRestorer';

/** Below the theme and sign-in state: the organisation theme and the page error boundary. */
export function RootLayout() {
  const { pathname } = useLocation();
  return (
    <>
      <ThemeRestorer />
      <ErrorBoundary resetKey={pathname}>
        <Outlet />
      </ErrorBoundary>
    </>
  );
}
