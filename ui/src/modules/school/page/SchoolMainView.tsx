// The school page's frame: header with the level switcher, the figure strip,
// the five tabs and the related-pages note.
import CampaignOutlined from '@mui/icons-material/CampaignOutlined';
import ClassOutlined from '@mui/icons-material/ClassOutlined';
import DashboardOutlined from '@mui/icons-material/DashboardOutlined';
import PeopleOutlined from '@mui/icons-material/PeopleOutlined';
import SettingsOutlined from '@mui/icons-material/SettingsOutlined';
import { Divider, Typography } from '@mui/material';
import { useState } from 'react';
import { useCommand } from '../../../ui/data/useCommand';
import { ModulePageShell } from '../../../ui/page/ModulePageShell';
import type { ModuleTab } from '../../../ui/page/ModuleTabs';
import { getDashboardStats, SCHOOL_FIGURES_UNREAD } from '../api';
import { FormFailure } from '../../../ui/feedback/FormFailure';
import { EducationLevelSwitcher } from '../level/EducationLevelSwitcher';
import { useSchoolLevel } from '../level/SchoolLevelProvider';
import { ClassesTab } from './ClassesTab';
import { DirectoryTab } from './DirectoryTab';
import { OverviewTab } from './OverviewTab';
import { RemindersTab } from './RemindersTab';
import { SettingsTab } from './SettingsTab';
import { finiteOr0 } from '../../../ui/format/numbers';

type SchoolTabId = 'overview' | 'directory' | 'classes' | 'settings' | 'reminders';

const tabs: ModuleTab<SchoolTabId>[] = [
  { id: 'overview', label: 'Overview', icon: <DashboardOutlined /> },
  { id: 'directory', label: 'Directory', icon: <PeopleOutlined /> },
  { id: 'classes', label: 'Classes', icon: <ClassOutlined /> },
  { id: 'settings', label: 'Settings', icon: <SettingsOutlined /> },
  { id: 'reminders', label: 'Reminders', icon: <CampaignOutlined /> },
];

export function levelPhrase(enabledCount: number, institutionTitle: string): string {
  if (enabledCount === 3) return 'Primary, high school & tertiary';
  if (enabledCount === 1) return institutionTitle;
  return `${enabledCount} education levels`;
}

export function SchoolMainView() {
  const { enabledLevels, institutionTitle } = useSchoolLevel();
  const [tab, setTab] = useState<SchoolTabId>('overview');
  // Asked again on every tab change and after every change the page makes.
  const stats = useCommand(() => getDashboardStats(), [tab], { shown: 'inline' });
  const figures = stats.data ?? {};
  // A figure that could not be read is shown as none, never as 0.
  const figure = (value: unknown) => (stats.data === undefined && stats.error !== null ? '—' : finiteOr0(value));

  return (
    <ModulePageShell
      overline="Students"
      title="Student management"
      subtitle={`${levelPhrase(enabledLevels.length, institutionTitle)}. Enrol students, assign classes, manage guardians, and send campus reminders.`}
      heroChips={<EducationLevelSwitcher compact />}
      statCards={[
        { label: 'Total students', value: figure(figures.totalStudents) },
        { label: 'Active', value: figure(figures.activeStudents) },
        { label: 'Classes', value: figure(figures.classCount) },
        { label: 'Levels', value: enabledLevels.length },
      ]}
      figuresLoading={stats.loading}
      alertSlot={<FormFailure text={stats.error && `${SCHOOL_FIGURES_UNREAD}: ${stats.error}`} sx={{ mb: 2 }} />}
      tabs={tabs}
      tabIndex={tab}
      onTabChange={setTab}
    >
      {tab === 'overview' && <OverviewTab />}
      {tab === 'directory' && <DirectoryTab />}
      {tab === 'classes' && <ClassesTab />}
      {tab === 'settings' && <SettingsTab />}
      {tab === 'reminders' && <RemindersTab />}
      <Divider sx={{ my: 3 }} />
      <Typography variant="caption" color="text.secondary">
        Related: Attendance, Discipline, Health, and Access &amp; security are in the Students workspace menu. Fees and payments live under Finance.
      </Typography>
    </ModulePageShell>
  );
}
