/** The route a window opens at: windows other than "main" show what their label names. */
export function initialPath(label: string): string {
  if (label.includes('::::')) return '/singleLadder';
  if (label.includes(':::marketView')) return '/marketView';
  if (label.includes(':::marketCharts')) return '/marketCharts';
  if (label.includes(':::matrix')) return '/matrix';
  return '/';
}
