import colors from 'tailwindcss/colors';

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
      // Tailwind's stacks without `ui-sans-serif` and `ui-monospace`: WebKitGTK has no font for
      // either, and looking each up again for every text style took a quarter of the first
      // frame's style time.
      fontFamily: {
        sans: ['system-ui', 'sans-serif', '"Apple Color Emoji"', '"Segoe UI Emoji"', '"Segoe UI Symbol"', '"Noto Color Emoji"'],
        mono: ['SFMono-Regular', 'Menlo', 'Monaco', 'Consolas', '"Liberation Mono"', '"Courier New"', 'monospace'],
      },
    },
  },
  plugins: [],
};
