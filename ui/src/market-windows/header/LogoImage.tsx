import { useState } from 'react';
import { appLogoUrl } from '../../utils';

/** An image of the url, or the application logo when there is none or it fails to load (once). */
export function LogoImage({ url, className = 'w-6 h-6 object-contain' }: { url?: string | null; className?: string }) {
  const [failed, setFailed] = useState(false);
  const source = !url || failed ? appLogoUrl : url;
  return <img src={source} alt="" className={className} onError={() => setFailed(true)} />;
}
