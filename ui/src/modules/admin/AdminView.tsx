// The owner's administration page: the panel's header and figures and nine
// tabs; `?tab=` picks one on arrival.
import { Card, CardContent, Stack, Typography } from '@mui/material';
import { useEffect, useState } from 'react';
import { useSearchParams } from 'react-router';
import type { ApiResponse } from '../../api/envelope';
import { errorText } from '../../api/invokeCommand';
import { useCommand } from '../../ui/data/useCommand';
import { useCommandAction } from '../../ui/data/useCommandAction';
import { useSeededForm } from '../../ui/data/useSeededForm';
import { useFeedback } from '../../ui/feedback/FeedbackProvider';
import { ModulePageShell } from '../../ui/page/ModulePageShell';
import { useModuleAccess } from '../access/ModuleAccess';
import { useAuthState } from '../auth/AuthProvider';
import { DesktopBackendCard } from '../backend/DesktopBackendCard';
import { AdminBackupTab } from '../database/backup/AdminBackupTab';
import { DatabaseSection } from '../database/DatabaseSection';
import { DeveloperModeCard } from '../developer/DeveloperModeCard';
import { ReceiptEditor } from '../receipt/ReceiptEditor';
import {
  approveJoinRequestAsOwner, loadAdminPanel, rejectJoinRequestAsOwner, updateOrg, updateUserModules, type AdminPanelData,
} from './api';
import { CompanyTab, type CompanyForm } from './CompanyTab';
import { JoinRequestsTab } from './JoinRequestsTab';
import { LocalUsersTab } from './LocalUsersTab';
import { MembersTab } from './MembersTab';
import { SettingsTab } from './SettingsTab';
import { text } from '../../ui/format/recordText';
import type { Row } from '../../api/answers';

type TabId = 'company' | 'joinRequests' | 'members' | 'settings' | 'backup' | 'database' | 'receipt' | 'localUsers' | 'developer';

const ARRIVAL_TABS: Record<string, TabId> = { backup: 'backup', database: 'database', receipt: 'receipt', 'local-users': 'localUsers' };
const EMPTY_FORM: CompanyForm = { name: '', email: '', address: '', taxId: '', logoUrl: '' };

async function readAdminPanel(): Promise<ApiResponse<AdminPanelData>> {
  try {
    return { success: true, data: await loadAdminPanel() };
  } catch (error) {
    return { success: false, error: `Failed to load admin: ${errorText(error, 'unknown error')}` };
  }
}

const companyFormOf = ({ org }: AdminPanelData): CompanyForm =>
  ({ name: text(org.name), email: text(org.email), address: text(org.address), taxId: text(org.taxId), logoUrl: text(org.logoUrl) });

export function AdminView() {
  const { isOwner, userId, companyId } = useModuleAccess();
  const { user } = useAuthState();
  const { notify } = useFeedback();
  const [params] = useSearchParams();
  const [tab, setTab] = useState<TabId>(() => ARRIVAL_TABS[params.get('tab') ?? ''] ?? 'company');
  const read = useCommand(userId && isOwner ? readAdminPanel : null, [userId, isOwner]);
  const panel = read.data ?? null;
  const { loading, reload: load } = read;
  const { form, setForm, reseed } = useSeededForm(read.data, companyFormOf, EMPTY_FORM);
  const companySave = useCommandAction(updateOrg, { shown: 'notify', success: 'Company profile updated successfully', failed: 'Failed to update company' });
  const approval = useCommandAction(approveJoinRequestAsOwner, { shown: 'notify', success: 'Join request approved successfully', failed: 'Failed to approve request' });
  const rejection = useCommandAction(rejectJoinRequestAsOwner, { shown: 'notify', success: 'Join request rejected', failed: 'Failed to reject request' });
  const accessSave = useCommandAction(updateUserModules, { shown: 'notify', success: 'Access updated', failed: 'Failed to update access' });
  const [deciding, setDeciding] = useState<string | null>(null);
  useEffect(() => {
    if (read.data && !read.data.companyContext.success) notify('error', read.data.companyContext.error || 'Company not found for this account');
  }, [read.data, notify]);

  if (!isOwner) {
    return (
      <Card variant="outlined" sx={{ maxWidth: 640, mx: 'auto' }}>
        <CardContent>
          <Typography variant="h6" fontWeight={700}>Access restricted</Typography>
          <Typography color="text.secondary">Only the organisation owner can open the Administration panel.</Typography>
        </CardContent>
      </Card>
    );
  }

  const requests = panel?.isOwner ? panel.joinRequests : [];
  const members = panel?.members ?? [];
  const pending = requests.filter((r) => r.status === 'pending').length;

  // Each success reports a change, so the panel reads itself again.
  const saveCompany = () => {
    const id = user?.publicMetadata?.companyId;
    if (!id) {
      notify('error', 'Company ID not found');
      return;
    }
    const patch: Record<string, string> = { name: form.name, email: form.email, address: form.address, taxId: form.taxId };
    if (form.logoUrl) patch.logoUrl = form.logoUrl;
    void companySave.run(id, patch);
  };

  const decide = async (request: Row, decision: 'approve' | 'reject') => {
    setDeciding(text(request._id));
    await (decision === 'approve' ? approval : rejection).run(text(request._id));
    setDeciding(null);
  };

  const saveAccess = async (member: Row, modules: string[]) => (await accessSave.run(text(member.id) || text(member.clerkId), modules)).success;

  const tabs = [
    { id: 'company' as const, label: 'Company' },
    { id: 'joinRequests' as const, label: 'Join requests', badge: pending, disabled: !isOwner },
    { id: 'members' as const, label: 'Members', badge: members.length },
    { id: 'settings' as const, label: 'Settings' },
    { id: 'backup' as const, label: 'Backup' },
    { id: 'database' as const, label: 'Database' },
    { id: 'receipt' as const, label: 'Receipt design' },
    { id: 'localUsers' as const, label: 'Local users' },
    { id: 'developer' as const, label: 'Developer' },
  ];

  return (
    <ModulePageShell
      overline="Organisation control"
      title={form.name || text(panel?.org.name) || 'Administration'}
      statCards={[{ label: 'Team', value: members.length }, { label: 'Pending', value: pending }]}
      figuresLoading={loading && !panel}
      tabs={tabs}
      tabIndex={tab}
      onTabChange={setTab}
    >
      {loading && !panel && <Typography color="text.secondary">Loading administration panel…</Typography>}
      {tab === 'company' && <CompanyTab form={form} saving={companySave.pending} onChange={setForm} onCancel={() => { reseed(); void load(); }} onSave={saveCompany} />}
      {tab === 'joinRequests' && <JoinRequestsTab requests={requests} busyId={deciding} onDecide={(r, d) => void decide(r, d)} />}
      {tab === 'members' && <MembersTab members={members} canManage={isOwner} onSave={saveAccess} />}
      {tab === 'settings' && <SettingsTab companyId={user?.publicMetadata?.companyId} notify={notify} />}
      {tab === 'backup' && <AdminBackupTab />}
      {tab === 'database' && <Stack spacing={2}><DesktopBackendCard /><DatabaseSection /></Stack>}
      {tab === 'receipt' && <ReceiptEditor />}
      {tab === 'localUsers' && <LocalUsersTab userId={userId} companyId={companyId} notify={notify} />}
      {tab === 'developer' && <DeveloperModeCard />}
    </ModulePageShell>
  );
}
