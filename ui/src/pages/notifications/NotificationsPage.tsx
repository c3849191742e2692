export { NotificationsView as NotificationsPage } from '../../modules/communications/NotificationsView';
