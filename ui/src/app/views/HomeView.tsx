import { HomeBrowser } from '../../browser';

export default function HomeView() {
  return <HomeBrowser />;
}
