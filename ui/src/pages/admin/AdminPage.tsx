import { AdminView } from '../../modules/admin/AdminView';

export function AdminPage() {
  return <AdminView />;
}
