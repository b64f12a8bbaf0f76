import { Placeholder } from './Placeholder';

export default function AnalyticsView() {
  return <Placeholder view="analytics" />;
}
