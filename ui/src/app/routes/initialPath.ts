/**
 * The route a window opens at: windows other than "main" show what their label names, and the
 * main window opens at the entry page while nobody is signed in, so its first frame shows it.
 */
export function initialPath(label: string, loggedIn: boolean): string {
  if (label.includes('::::')) return '/singleLadder';
  if (label.includes(':::marketView')) return '/marketView';
  if (label.includes(':::marketCharts')) return '/marketCharts';
  if (label.includes(':::matrix')) return '/matrix';
  return loggedIn ? '/' : '/entry';
}
