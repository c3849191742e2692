import ArrowBack from '@mui/icons-material/ArrowBack';
import HomeOutlined from '@mui/icons-material/HomeOutlined';
import Refresh from '@mui/icons-material/Refresh';
import { Button } from '@mui/material';
import { AppThemeProvider } from '../../ui/theme/AppThemeProvider';
import { ErrorCard } from './ErrorCard';

export interface ErrorViewProps {
  error: { message?: string } | null | undefined;
  reset?: () => void;
  goHome: () => void;
}

/** A page or layout below the root failed while drawing; the root keeps running. */
export function ErrorView({ error, reset, goHome }: ErrorViewProps) {
  return (
    <AppThemeProvider>
      <ErrorCard
        heading="Something went wrong"
        text="We hit an unexpected error. You can try again or head back to the dashboard."
        message={error?.message}
        caption="If this keeps happening, contact support."
        actions={
          <>
            {reset && (
              <Button variant="contained" color="error" startIcon={<Refresh />} onClick={reset}>Try again</Button>
            )}
            <Button variant="contained" startIcon={<HomeOutlined />} onClick={goHome}>Dashboard</Button>
            <Button variant="outlined" startIcon={<ArrowBack />} onClick={() => window.history.back()}>Go back</Button>
          </>
        }
      />
    </AppThemeProvider>
  );
}
