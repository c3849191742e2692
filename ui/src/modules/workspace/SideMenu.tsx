import { Box, Divider, Typography } from '@mui/material';
import type { Department } from '../departments/departmentTable';
import { AccountMenu } from './AccountMenu';
import { DepartmentMenu } from './DepartmentMenu';
import { TutorialsCard } from './TutorialsCard';

export const SIDE_MENU_WIDTH = 280;

export function SideMenu({ departments }: { departments: Department[] }) {
  return (
    // The panel stretches with the page, so its colour and edge run the page's
    // whole height (a printout or a full-page capture included); the menu
    // inside stays in view while the page scrolls.
    <Box
      sx={{
        display: { xs: 'none', md: 'block' }, width: SIDE_MENU_WIDTH, flexShrink: 0,
        bgcolor: 'background.paper', borderRight: 1, borderColor: 'divider',
      }}
    >
      <Box
        component="aside"
        sx={{
          position: 'sticky', top: 0, height: '100vh', width: SIDE_MENU_WIDTH - 1, display: 'flex', flexDirection: 'column',
          zIndex: (t) => t.zIndex.appBar,
        }}
      >
        <Box sx={{ display: 'flex', alignItems: 'center', gap: 1.5, px: 2, py: 1.75 }}>
          <Box component="img" src="/logo.png" alt="Starling Oak School" width={44} height={44} sx={{ borderRadius: 1.5 }} />
          <Typography variant="subtitle2" fontWeight={800} noWrap>Starling Oak School</Typography>
        </Box>
        <Divider />
        <Box sx={{ flex: 1, overflowY: 'auto', px: 1.5, py: 1, display: 'flex', flexDirection: 'column', gap: 2 }}>
          <DepartmentMenu departments={departments} />
          <TutorialsCard />
        </Box>
        <Divider />
        <Box sx={{ p: 1 }}>
          <AccountMenu variant="sidebar" />
        </Box>
      </Box>
    </Box>
  );
}
