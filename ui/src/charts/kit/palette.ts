// The chart colours: the styling framework's palette without its deprecated aliases, with the
// themes' primary (stone) and secondary (slate) scales.
import colors from 'tailwindcss/colors';

const DEPRECATED = new Set(['lightBlue', 'warmGray', 'trueGray', 'coolGray', 'blueGray']);

const base = Object.fromEntries(
  Object.entries(Object.getOwnPropertyDescriptors(colors))
    .filter(([name, descriptor]) => !DEPRECATED.has(name) && 'value' in descriptor)
    .map(([name, descriptor]) => [name, descriptor.value as unknown]),
);

export const chartPalette = {
  ...base,
  primary: colors.stone,
  secondary: colors.slate,
  neutral: colors.slate,
  dprimary: colors.slate,
  dsecondary: colors.slate,
} as Readonly<Record<string, string | Readonly<Record<string, string>>>>;
