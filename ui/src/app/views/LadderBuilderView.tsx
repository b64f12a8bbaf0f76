import { Placeholder } from './Placeholder';

export default function LadderBuilderView() {
  return <Placeholder view="ladder-builder" />;
}
