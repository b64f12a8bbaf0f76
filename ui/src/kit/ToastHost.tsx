import { ToastContainer } from 'react-toastify';
import 'react-toastify/dist/ReactToastify.css';

/** The window's one toast container: bottom right, short-lived, never more than two at once. */
export function ToastHost() {
  return <ToastContainer position="bottom-right" autoClose={1500} limit={2} hideProgressBar />;
}
