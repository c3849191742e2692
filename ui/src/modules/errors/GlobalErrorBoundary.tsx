import ArrowBack from '@mui/icons-material/ArrowBack';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import Refresh from '@mui/icons-material/Refresh';
import { Button } from '@mui/material';
import { Component, type ReactNode } from 'react';
import { AppThemeProvider } from '../../ui/theme/AppThemeProvider';
import { ErrorCard } from './ErrorCard';

export interface GlobalErrorViewProps {
  error: { message?: string; digest?: string } | null;
  reset: () => void;
}

/** Stands in for the whole root layout; its links load "/" as a new document. */
export function GlobalErrorView({ error, reset }: GlobalErrorViewProps) {
  const reloadHome = () => window.location.assign('/');
  return (
    <AppThemeProvider>
      <ErrorCard
        heading="Critical error"
        text="A critical error affected the app. Try refreshing or go to the dashboard."
        message={error?.message}
        digest={error?.digest}
        caption="If it keeps happening, contact support with the details above."
        actions={
          <>
            <Button variant="contained" color="error" startIcon={<Refresh />} onClick={reset}>Try again</Button>
            <Button variant="contained" startIcon={<HomeOutlined />} onClick={reloadHome}>Dashboard</Button>
            <Button variant="outlined" startIcon={<ArrowBack />} onClick={reloadHome}>Go home</Button>
          </>
        }
      />
    </AppThemeProvider>
  );
}

export class GlobalErrorBoundary extends Component<{ children: ReactNode }, { error: Error | null }> {
  state = { error: null as Error | null };

  static getDerivedStateFromError(error: Error) {
    return { error };
  }

  render() {
    if (this.state.error) return <GlobalErrorView error={this.state.error} reset={() => this.setState({ error: null })} />;
    return this.props.children;
  }
}
