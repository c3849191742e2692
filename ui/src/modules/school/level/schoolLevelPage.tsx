// The pages that read the school level (primary, secondary…) stand inside the
// one level provider; each page's own file names its view.
import type { ComponentType } from 'react';
import { SchoolLevelProvider } from './SchoolLevelProvider';

export function schoolLevelPage(View: ComponentType): ComponentType {
  return function SchoolLevelPage() {
    return (
      <SchoolLevelProvider>
        <View />
      </SchoolLevelProvider>
    );
  };
}
