import { invoke } from '../../utils';

let cached: Promise<boolean> | undefined;

const userAgentIsMac = () => /Mac OS X|Macintosh/i.test(navigator.userAgent);

/** The shell's OS type decides; the user agent only when the shell cannot say. */
export function isMac(): Promise<boolean> {
  cached ??= invoke<string>('plugin:os|os_type').then(
    (type) => type === 'macos',
    () => userAgentIsMac(),
  );
  return cached;
}
