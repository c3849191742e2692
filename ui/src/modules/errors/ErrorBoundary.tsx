import { Component, type ErrorInfo, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { ErrorView } from './ErrorView';

interface BoundaryProps {
  resetKey: string;
  children: ReactNode;
  goHome: () => void;
}

interface BoundaryState {
  error: Error | null;
  failedAt: string | null;
}

class PageErrorBoundary extends Component<BoundaryProps, BoundaryState> {
  state: BoundaryState = { error: null, failedAt: null };

  static getDerivedStateFromError(error: Error): Partial<BoundaryState> {
    return { error };
  }

  static getDerivedStateFromProps(props: BoundaryProps, state: BoundaryState): Partial<BoundaryState> | null {
    // Leaving the failed route clears the error.
    if (state.error && state.failedAt !== null && state.failedAt !== props.resetKey) return { error: null, failedAt: null };
    if (state.error && state.failedAt === null) return { failedAt: props.resetKey };
    return null;
  }

  componentDidCatch(error: Error, info: ErrorInfo) {
    console.error('Page failed:', error, info.componentStack);
  }

  render() {
    if (this.state.error) {
      return (
        <ErrorView
          error={this.state.error}
          reset={() => this.setState({ error: null, failedAt: null })}
          goHome={this.props.goHome}
        />
      );
    }
    return this.props.children;
  }
}

/** The error view for anything that fails below the root layout. */
export function ErrorBoundary({ resetKey, children }: { resetKey: string; children: ReactNode }) {
  const navigate = useNavigate();
  return (
    <PageErrorBoundary resetKey={resetKey} goHome={() => navigate('/')}>
      {children}
    </PageErrorBoundary>
  );
}
