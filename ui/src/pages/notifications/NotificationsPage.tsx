import { NotificationsView } from '../../modules/communications/NotificationsView';

export function NotificationsPage() {
  return <NotificationsView />;
}
