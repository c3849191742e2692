import { DevOverridesView } from '../../modules/overrides/DevOverridesView';

export function DevOverridesPage() {
  return <DevOverridesView />;
}
