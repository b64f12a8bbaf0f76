import { Component, type ErrorInfo, type ReactNode } from 'react';
import { setErrorComponentStack } from './componentStack';
import { ErrorScreen } from './ErrorScreen';

interface State {
  error: unknown;
  failed: boolean;
}

/** Catches a render crash below it and shows the error screen in its place. */
export class AppErrorBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { error: null, failed: false };

  static getDerivedStateFromError(error: unknown): State {
    return { error, failed: true };
  }

  override componentDidCatch(_error: unknown, info: ErrorInfo): void {
    setErrorComponentStack(info.componentStack);
  }

  private readonly reset = () => this.setState({ error: null, failed: false });

  override render() {
    if (this.state.failed) return <ErrorScreen error={this.state.error} resetErrorBoundary={this.reset} />;
    return this.props.children;
  }
}
