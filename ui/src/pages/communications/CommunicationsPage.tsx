import { CommunicationsView } from '../../modules/communications/CommunicationsView';

export function CommunicationsPage() {
  return <CommunicationsView />;
}
