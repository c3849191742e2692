import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { useAuthState } from '../../modules/auth/AuthProvider';
import { LoadingView } from '../../ui/feedback/LoadingView';

/**
 * "/": moves on to the dashboard or to sign-in once the sign-in state is known.
 * Until then it shows the loading view rather than an empty window.
 */
export function StartPage() {
  const { isLoaded, isSignedIn } = useAuthState();
  const navigate = useNavigate();
  useEffect(() => {
    if (isLoaded) navigate(isSignedIn ? '/dashboard' : '/sign-in', { replace: true });
  }, [isLoaded, isSignedIn, navigate]);
  return isLoaded ? null : <LoadingView />;
}
