import { Box, Chip, Tab, Tabs } from '@mui/material';
import type { ReactElement } from 'react';

export interface ModuleTab<Id extends string | number = string> {
  id: Id;
  label: string;
  icon?: ReactElement;
  disabled?: boolean;
  badge?: number | string;
}

export interface ModuleTabsProps<Id extends string | number = string> {
  tabs: ModuleTab<Id>[];
  tabIndex: Id;
  onTabChange: (id: Id) => void;
}

const showsBadge = (badge: number | string | undefined) => badge !== undefined && Number(badge) > 0;

export function ModuleTabs<Id extends string | number = string>({ tabs, tabIndex, onTabChange }: ModuleTabsProps<Id>) {
  return (
    <Box sx={{ mb: 2.5, borderBottom: 1, borderColor: 'divider' }}>
      <Tabs
        value={tabIndex}
        onChange={(_, id: Id) => onTabChange(id)}
        variant="scrollable"
        scrollButtons="auto"
        allowScrollButtonsMobile
        slotProps={{ indicator: { sx: { height: 3, borderRadius: '3px 3px 0 0' } } }}
      >
        {tabs.map((tab) => (
          <Tab
            key={String(tab.id)}
            value={tab.id}
            disabled={tab.disabled}
            icon={tab.icon}
            iconPosition="start"
            label={
              <Box component="span" sx={{ display: 'inline-flex', alignItems: 'center', gap: 0.75 }}>
                {tab.label}
                {showsBadge(tab.badge) && (
                  <Chip label={tab.badge} color="warning" size="small" sx={{ height: 20, fontWeight: 700, fontSize: '0.7rem', '& .MuiChip-label': { px: 0.75 } }} />
                )}
              </Box>
            }
            sx={{ textTransform: 'none', fontWeight: 600, minHeight: 48, px: { xs: 1.5, sm: 2.5 } }}
          />
        ))}
      </Tabs>
    </Box>
  );
}
