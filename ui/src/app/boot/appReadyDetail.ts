const ENGINE_MARKERS = ['Edg/', 'Chrome/', 'Version/'];

export function engineVersion(userAgent: string): string {
  // In marker order: an Edge agent also names Chrome, and Chrome's names Safari's Version.
  const marker = ENGINE_MARKERS.find((m) => userAgent.includes(m));
  if (!marker) return 'unknown';
  return /^[\d.]+/.exec(userAgent.slice(userAgent.indexOf(marker) + marker.length))?.[0] || 'unknown';
}

export function appReadyDetail(userAgent: string, screen: Screen | undefined, devicePixelRatio: number | undefined): string {
  const screenText = screen ? `screen=${screen.width}x${screen.height} dpr=${devicePixelRatio || 1}` : 'screen=?';
  return `webview=${engineVersion(userAgent)} ${screenText}`;
}
