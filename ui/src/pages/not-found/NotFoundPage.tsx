import { NotFoundView } from '../../modules/errors/NotFoundView';

export function NotFoundPage() {
  return <NotFoundView />;
}
