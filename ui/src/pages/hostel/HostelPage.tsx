import { HostelView } from '../../modules/hostel/HostelView';

export function HostelPage() {
  return <HostelView />;
}
