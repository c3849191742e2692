// The frame of every page a signed-in user works in: side menu and top bar on
// wide windows, the compact bar and drawer on narrow ones, the access gate
// around the page, the providers the pages share and, above the page, the
// failed reads of the school's currency settings.
import { Box } from '@mui/material';
import { useMemo, type ReactNode } from 'react';
import { Navigate, Outlet, useLocation } from 'react-router';
import { ThemeRestorer } from '../../ui/theme/ThemeRestorer';
import { alwaysAllowedRoutes, type AccessFields } from '../access/accessRules';
import { ModuleAccessGate } from '../access/ModuleAccessGate';
import { ModuleAccessProvider, useModuleAccess } from '../access/ModuleAccess';
import { useAuthState } from '../auth/AuthProvider';
import { CurrencyNotice } from '../currencies/CurrencyNotice';
import { CurrencyProvider } from '../currencies/CurrencyProvider';
import { DatabaseAutoSync } from '../database/DatabaseAutoSync';
import { DateFormatProvider } from '../dates/DateFormatProvider';
import { menuDepartmentsFor } from './menuDepartments';
import { DeveloperSettingsProvider } from '../developer/DeveloperSettingsProvider';
import { MOBILE_BAR_OFFSET, MobileTopBar } from './MobileTopBar';
import { SideMenu } from './SideMenu';
import { useInAppHistory } from './useInAppHistory';
import { WorkspaceFooter } from './WorkspaceFooter';
import { WorkspaceTopBar } from './WorkspaceTopBar';

export function WorkspaceLayout({ children }: { children?: ReactNode }) {
  const { isLoaded, isSignedIn } = useAuthState();
  const { pathname } = useLocation();
  // A signed-out page (after a sign-out, a reload, an ended session) has
  // nothing to show in the workspace: it goes to the sign-in page. The
  // always-open pages (the device's settings among them) stay.
  const alwaysOpen = alwaysAllowedRoutes.includes(pathname.split('/')[1] ?? '');
  if (isLoaded && !isSignedIn && !alwaysOpen) return <Navigate to="/sign-in" replace />;
  return <SignedInWorkspace>{children}</SignedInWorkspace>;
}

function SignedInWorkspace({ children }: { children?: ReactNode }) {
  const { pathname } = useLocation();
  const { role, allowedModules, userId, orgOwnerId, companyId, isOwner, isSchoolMember } = useModuleAccess();
  const history = useInAppHistory(pathname);
  const memberOf = isSchoolMember ? companyId : undefined;

  const seed = useMemo<AccessFields>(
    () => ({ role, allowedModules, userId, orgOwnerId, companyId }),
    [role, allowedModules, userId, orgOwnerId, companyId],
  );

  const departments = useMemo(
    () => menuDepartmentsFor({ role, allowedModules, userId, orgOwnerId }),
    [role, allowedModules, userId, orgOwnerId],
  );

  return (
    <ModuleAccessProvider seed={seed}>
      {/* Only a school's member has a school's settings to read: a pending member's pages ask none (and see no alert of them). */}
      <CurrencyProvider companyId={memberOf}>
        <DateFormatProvider companyId={memberOf}>
          <DeveloperSettingsProvider companyId={memberOf}>
            <Box sx={{ display: 'flex', minHeight: '100vh', bgcolor: 'background.default' }}>
              <SideMenu departments={departments} />
              <MobileTopBar departments={departments} />
              <Box
                component="main"
                sx={{
                  flex: 1, minWidth: 0, display: 'flex', flexDirection: 'column', alignItems: 'center', gap: 2,
                  px: { xs: 1.5, sm: 3 }, pb: 5, mt: { xs: `${MOBILE_BAR_OFFSET}px`, md: 0 },
                  '& > *': { width: '100%', maxWidth: 1700 },
                }}
              >
                <ThemeRestorer />
                {isOwner && <DatabaseAutoSync />}
                <WorkspaceTopBar pathname={pathname} history={history} />
                <CurrencyNotice />
                <ModuleAccessGate>{children ?? <Outlet />}</ModuleAccessGate>
                <WorkspaceFooter />
              </Box>
            </Box>
          </DeveloperSettingsProvider>
        </DateFormatProvider>
      </CurrencyProvider>
    </ModuleAccessProvider>
  );
}
