import colors from 'tailwindcss/colors';
import plugin from 'tailwindcss/plugin';

// Tailwind's stack without `ui-sans-serif`: WebKitGTK has no font for it, and looking it up again
// for every text style took a quarter of the first frame's style time. `system-ui` is the
// desktop's own font where fontconfig names one; where it names none, the page drops it
// (`src/app/boot/systemUiFont.ts`), since each text size and weight would ask for it again.
const SANS = ['system-ui', 'sans-serif', '"Apple Color Emoji"', '"Segoe UI Emoji"', '"Segoe UI Symbol"', '"Noto Color Emoji"'];

/** @type {import('tailwindcss').Config} */
export default {
  // Relative to this file, so the build works from any working directory.
  content: {
    relative: true,
    files: ['./index.html', './radar.html', './src/**/*.{ts,tsx}'],
  },
  // The themes' primary and secondary scales: stone and slate.
  theme: {
    extend: {
      colors: { primary: colors.stone, secondary: colors.slate },
      // Tailwind's mono stack without `ui-monospace`, which WebKitGTK has no font for either.
      fontFamily: {
        sans: ['var(--qx-font-sans)'],
        mono: ['SFMono-Regular', 'Menlo', 'Monaco', 'Consolas', '"Liberation Mono"', '"Courier New"', 'monospace'],
      },
    },
  },
  plugins: [
    plugin(({ addBase }) => {
      addBase({
        ':root': { '--qx-font-sans': SANS.join(', ') },
        ':root.qx-no-system-ui': { '--qx-font-sans': SANS.filter((family) => family !== 'system-ui').join(', ') },
      });
    }),
  ],
};
