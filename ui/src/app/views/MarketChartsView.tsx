import { Placeholder } from './Placeholder';

export default function MarketChartsView() {
  return <Placeholder view="market-charts" />;
}
