export { AdminView as AdminPage } from '../../modules/admin/AdminView';
