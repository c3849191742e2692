import { Box, Divider, Typography } from '@mui/material';
import type { Department } from '../departments/departmentTable';
import { AccountMenu } from './AccountMenu';
import { DepartmentMenu } from './DepartmentMenu';
import { TutorialsCard } from './TutorialsCard';

export const SIDE_MENU_WIDTH = 280;

export function SideMenu({ departments }: { departments: Department[] }) {
  return (
    <Box sx={{ display: { xs: 'none', md: 'block' }, width: SIDE_MENU_WIDTH, flexShrink: 0 }}>
      <Box
        component="aside"
        sx={{
          position: 'fixed', top: 0, left: 0, bottom: 0, width: SIDE_MENU_WIDTH, display: 'flex', flexDirection: 'column',
          bgcolor: 'background.paper', borderRight: 1, borderColor: 'divider', zIndex: (t) => t.zIndex.appBar,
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
