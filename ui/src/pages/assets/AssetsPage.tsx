import { AssetsView } from '../../modules/assets/AssetsView';

export function AssetsPage() {
  return <AssetsView />;
}
