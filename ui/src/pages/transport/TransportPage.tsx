import { TransportView } from '../../modules/transport/TransportView';

export function TransportPage() {
  return <TransportView />;
}
