import { useNavigate, useRouteError } from 'react-router';
import { ErrorView } from './ErrorView';

/** The router's own error element: a failure in the root layout or a route loader. */
export function RouteErrorView() {
  const error = useRouteError() as { message?: string } | null;
  const navigate = useNavigate();
  return <ErrorView error={error} goHome={() => navigate('/')} reset={() => navigate(0)} />;
}
