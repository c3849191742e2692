// Publishes the signed-in user's access fields to the pages, and gives each
// page its AccessView.
import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { useAuthState } from '../auth/AuthProvider';
import type { ClientUser } from '../auth/types';
import { accessRulesFor, type AccessFields, type AccessRules } from './accessRules';

export interface AccessView extends AccessFields, AccessRules {
  isLoaded: boolean;
  isReady: boolean;
  isSignedIn: boolean;
}

const PublishedAccess = createContext<AccessFields>({});

export function accessFieldsOf(user: ClientUser | null | undefined): AccessFields {
  if (!user || !user.id) return {};
  const meta = user.publicMetadata;
  if (!meta) return { userId: user.id };
  const fields: AccessFields = { userId: user.id };
  if (typeof meta.role === 'string') fields.role = meta.role;
  if (Array.isArray(meta.allowedModules)) fields.allowedModules = meta.allowedModules;
  if (typeof meta.companyOwnerId === 'string') fields.orgOwnerId = meta.companyOwnerId;
  if (typeof meta.companyId === 'string') fields.companyId = meta.companyId;
  return fields;
}

export function ModuleAccessProvider({ seed, children }: { seed: AccessFields; children: ReactNode }) {
  const { role, allowedModules, userId, orgOwnerId, companyId } = seed;
  const value = useMemo(
    () => ({ role, allowedModules, userId, orgOwnerId, companyId }),
    [role, allowedModules, userId, orgOwnerId, companyId],
  );
  return <PublishedAccess.Provider value={value}>{children}</PublishedAccess.Provider>;
}

export function useModuleAccess(): AccessView {
  const { isLoaded, isSignedIn, user } = useAuthState();
  const published = useContext(PublishedAccess);
  const own = useMemo(() => accessFieldsOf(user), [user]);
  return useMemo(() => {
    const fields: AccessFields = {
      role: own.role ?? published.role,
      allowedModules: own.allowedModules ?? published.allowedModules,
      userId: own.userId ?? published.userId,
      orgOwnerId: own.orgOwnerId ?? published.orgOwnerId,
      companyId: own.companyId ?? published.companyId,
    };
    return { ...fields, ...accessRulesFor(fields), isLoaded, isSignedIn, isReady: !!fields.userId };
  }, [own, published, isLoaded, isSignedIn]);
}
