export { CommunicationsView as CommunicationsPage } from '../../modules/communications/CommunicationsView';
