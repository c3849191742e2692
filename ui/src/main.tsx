import '@fontsource/inter/400.css';
import '@fontsource/inter/500.css';
import '@fontsource/inter/600.css';
import '@fontsource/inter/700.css';
import './ui/theme/fonts.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { RouterProvider } from 'react-router';
import { createAppRouter } from './app/router';
import { AuthProvider } from './modules/auth/AuthProvider';
import { GlobalErrorBoundary } from './modules/errors/GlobalErrorBoundary';
import { AppThemeProvider } from './ui/theme/AppThemeProvider';

const router = createAppRouter();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <GlobalErrorBoundary>
      <AuthProvider>
        <AppThemeProvider>
          <RouterProvider router={router} />
        </AppThemeProvider>
      </AuthProvider>
    </GlobalErrorBoundary>
  </StrictMode>,
);
