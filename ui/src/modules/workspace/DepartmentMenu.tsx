import AppsOutlined from '@mui/icons-material/AppsOutlined';
import ArrowBack from '@mui/icons-material/ArrowBack';
import { alpha, Box, Divider, List, ListItem, ListItemButton, Typography } from '@mui/material';
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { departmentForPath, isPageActive } from '../departments/departmentLookup';
import type { Department } from '../departments/departmentTable';
import { iconForPath } from '../departments/routeIcons';
import { isExternalLink, openExternalLink } from './externalLink';

export interface DepartmentMenuProps {
  departments: Department[];
}

type MenuMode = 'modules' | 'workspace';

const isStartRoute = (path: string) => path === '/' || path === '/dashboard';

function IconTile({ path, size, active }: { path: string; size: number; active: boolean }) {
  const Icon = iconForPath(path);
  return (
    <Box
      sx={(theme) => ({
        width: size, height: size, flexShrink: 0, borderRadius: 1.5, display: 'grid', placeItems: 'center',
        bgcolor: active ? 'primary.main' : alpha(theme.palette.primary.main, 0.08),
        color: active ? 'primary.contrastText' : 'primary.main',
      })}
    >
      <Icon fontSize="small" />
    </Box>
  );
}

function MenuRow({ selected, onClick, children, dot }: { selected?: boolean; onClick: () => void; children: ReactNode; dot?: boolean }) {
  return (
    <ListItem disablePadding>
      <ListItemButton
        onClick={onClick}
        selected={selected}
        aria-current={selected ? 'page' : undefined}
        sx={(theme) => ({
          gap: 1.25, py: 0.75, px: 1, borderRadius: 2, opacity: 1,
          '&.Mui-selected': { bgcolor: alpha(theme.palette.primary.main, 0.1), color: 'text.primary' },
          '&.Mui-selected:hover': { bgcolor: alpha(theme.palette.primary.main, 0.16) },
        })}
      >
        {children}
        {dot && <Box sx={{ width: 6, height: 6, borderRadius: '50%', bgcolor: 'primary.main', ml: 'auto', flexShrink: 0 }} />}
      </ListItemButton>
    </ListItem>
  );
}

const heading = (text: string) => (
  <Typography variant="caption" component="div" sx={{ px: 1, pt: 1, pb: 0.5, fontWeight: 700, letterSpacing: 1.2, textTransform: 'uppercase', color: 'text.secondary' }}>
    {text}
  </Typography>
);

export function DepartmentMenu({ departments }: DepartmentMenuProps) {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  const query = useMemo(() => new URLSearchParams(search), [search]);
  const routeDepartmentId = departmentForPath(pathname);
  const current = departments.find((d) => d.id === routeDepartmentId) ?? null;
  const [mode, setMode] = useState<MenuMode>(isStartRoute(pathname) ? 'modules' : 'workspace');

  useEffect(() => {
    if (isStartRoute(pathname)) setMode('modules');
    else if (current) setMode('workspace');
  }, [pathname, current?.id]); // eslint-disable-line react-hooks/exhaustive-deps

  const go = (path: string) => (isExternalLink(path) ? openExternalLink(path) : navigate(path));

  if (mode === 'workspace' && current) {
    return (
      <Box component="nav" aria-label="Workspace" sx={{ display: 'flex', flexDirection: 'column', gap: 0.5, flex: 1 }}>
        <List dense>
          <MenuRow onClick={() => { setMode('modules'); navigate('/dashboard'); }}>
            <ArrowBack fontSize="small" />
            <Typography variant="body2" fontWeight={600}>All departments</Typography>
          </MenuRow>
        </List>
        <Box sx={{ display: 'flex', gap: 1.25, alignItems: 'center', px: 1, py: 1 }}>
          <IconTile path={current.homePath} size={32} active={false} />
          <Box sx={{ minWidth: 0 }}>
            <Typography variant="body2" fontWeight={700} noWrap>{current.title}</Typography>
            <Typography variant="caption" color="text.secondary" noWrap component="div">{current.subtitle}</Typography>
          </Box>
        </Box>
        <Divider />
        {heading('Workspace')}
        <List dense sx={{ gap: 0.25 }}>
          {current.pages.map((p) => {
            const active = isPageActive(p.path, pathname, query);
            return (
              <MenuRow key={p.path} selected={active} dot={active} onClick={() => go(p.path)}>
                <IconTile path={p.path} size={34} active={active} />
                <Typography variant="body2" fontWeight={active ? 700 : 500} noWrap>{p.title}</Typography>
              </MenuRow>
            );
          })}
        </List>
        <Box sx={{ flex: 1 }} />
        <List dense>
          <MenuRow onClick={() => setMode('modules')}>
            <AppsOutlined fontSize="small" />
            <Typography variant="body2" fontWeight={600}>Switch department</Typography>
          </MenuRow>
        </List>
      </Box>
    );
  }

  return (
    <Box component="nav" aria-label="Departments">
      {heading('Departments')}
      <List dense sx={{ gap: 0.25 }}>
        {departments.map((d) => {
          const highlighted = d.id === routeDepartmentId;
          return (
            <MenuRow key={d.id} selected={highlighted} onClick={() => { setMode('workspace'); go(d.homePath); }}>
              <IconTile path={d.homePath} size={34} active={highlighted} />
              <Box sx={{ minWidth: 0 }}>
                <Typography variant="body2" fontWeight={highlighted ? 700 : 600} noWrap>{d.title}</Typography>
                <Typography variant="caption" color="text.secondary" noWrap component="div">{d.subtitle}</Typography>
              </Box>
            </MenuRow>
          );
        })}
      </List>
    </Box>
  );
}
