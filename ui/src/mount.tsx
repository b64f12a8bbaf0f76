import { StrictMode, type ReactNode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { takeOverFirstFrame } from './app/boot/firstFrameStart';
import './index.css';

export function mount(node: ReactNode): void {
  const container = document.getElementById('root');
  if (!container) throw new Error('the page has no #root element');
  const root = createRoot(container);
  // The first commit happens here, so the window never paints an empty root however busy the
  // machine is.
  flushSync(() => root.render(<StrictMode>{node}</StrictMode>));
  takeOverFirstFrame();
}
