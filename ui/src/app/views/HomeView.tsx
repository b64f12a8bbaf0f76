import { Placeholder } from './Placeholder';

export default function HomeView() {
  return <Placeholder view="home" />;
}
