/** The market a window's label names: "_" read as ".", cut at the first run of three or four colons. */
export function marketIdOfLabel(label: string): string | null {
  const cut = label.search(/:{3,4}/);
  if (cut <= 0) return null;
  const id = label.slice(0, cut).replaceAll('_', '.');
  return id === '' ? null : id;
}
