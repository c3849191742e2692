import { Box, Typography } from '@mui/material';
import { useMemo, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { AccessDenied } from './AccessDenied';
import { routeModuleKey } from './accessRules';
import { useModuleAccess } from './ModuleAccess';

/** Shows the page, the denial card or a waiting line; never redirects. */
export function ModuleAccessGate({ children }: { children: ReactNode }) {
  const { pathname } = useLocation();
  const access = useModuleAccess();
  const verdict = useMemo(() => {
    if (!access.isLoaded && !access.isReady) return 'checking' as const;
    return access.canAccess(pathname) ? ('page' as const) : ('denied' as const);
  }, [access, pathname]);

  if (verdict === 'checking') {
    return (
      <Box sx={{ minHeight: '40vh', display: 'grid', placeItems: 'center', width: '100%' }}>
        <Typography color="text.secondary">Checking access…</Typography>
      </Box>
    );
  }
  if (verdict === 'denied') return <AccessDenied moduleKey={routeModuleKey(pathname)} />;
  return <>{children}</>;
}
