import { Suspense } from 'react';
import { createBrowserRouter, Outlet, type RouteObject } from 'react-router';
import { DocsLayout } from '../modules/docs/DocsLayout';
import { RouteErrorView } from '../modules/errors/RouteErrorView';
import { WorkspaceLayout } from '../modules/workspace/WorkspaceLayout';
import { NotFoundPage } from '../pages/not-found/NotFoundPage';
import { StartPage } from '../pages/start/StartPage';
import { LoadingView } from '../ui/feedback/LoadingView';
import { appRoutes, type RouteGroup } from './routes';
import { RootLayout } from './RootLayout';

function childrenOf(group: RouteGroup): RouteObject[] {
  return appRoutes
    .filter((r) => r.group === group)
    .map(({ path, page: Page }) => ({ path, element: <Page /> }));
}

function SuspendedOutlet({ inline }: { inline?: boolean }) {
  return (
    <Suspense fallback={inline ? <LoadingView inline /> : <LoadingView />}>
      <Outlet />
    </Suspense>
  );
}

export const routeObjects: RouteObject[] = [
  {
    element: <RootLayout />,
    errorElement: <RouteErrorView />,
    children: [
      { path: '/', element: <StartPage /> },
      {
        element: (
          <WorkspaceLayout>
            <SuspendedOutlet inline />
          </WorkspaceLayout>
        ),
        children: childrenOf('workspace'),
      },
      { element: <SuspendedOutlet />, children: childrenOf('public') },
      {
        element: (
          <DocsLayout>
            <SuspendedOutlet inline />
          </DocsLayout>
        ),
        children: childrenOf('docs'),
      },
      { path: '*', element: <NotFoundPage /> },
    ],
  },
];

export const createAppRouter = () => createBrowserRouter(routeObjects);
