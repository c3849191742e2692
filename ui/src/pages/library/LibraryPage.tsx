import { LibraryView } from '../../modules/library/LibraryView';

export function LibraryPage() {
  return <LibraryView />;
}
