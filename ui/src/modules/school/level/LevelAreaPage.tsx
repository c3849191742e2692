// The frame of an area page that works on one education level at a time: the
// header with the level switcher before the page's own buttons, the figures,
// the tabs (a page with one list shows its one tab) and the content.
import type { ReactNode } from 'react';
import { ModulePageShell, type ModulePageShellProps } from '../../../ui/page/ModulePageShell';
import type { ModuleTab } from '../../../ui/page/ModuleTabs';
import { EducationLevelSwitcher } from './EducationLevelSwitcher';

type ShellProps<Id extends string | number> = Omit<ModulePageShellProps<Id>, 'heroChips' | 'tabs' | 'tabIndex' | 'onTabChange'>;

export type LevelAreaPageProps<Id extends string | number> = ShellProps<Id> & {
  /** The page's buttons after the level switcher. */
  actions?: ReactNode;
} & ({ tab: ModuleTab<Id> } | { tabs: ModuleTab<Id>[]; tabIndex: Id; onTabChange: (id: Id) => void });

export function LevelAreaPage<Id extends string | number>({ actions, ...props }: LevelAreaPageProps<Id>) {
  const tabs = 'tab' in props
    ? { tabs: [props.tab], tabIndex: props.tab.id, onTabChange: () => undefined }
    : { tabs: props.tabs, tabIndex: props.tabIndex, onTabChange: props.onTabChange };
  return (
    <ModulePageShell
      {...props}
      {...tabs}
      heroChips={(
        <>
          <EducationLevelSwitcher compact />
          {actions}
        </>
      )}
    />
  );
}
