import colors from 'tailwindcss/colors';

/** @type {import('tailwindcss').Config} */
export default {
  // Relative to this file, so the build works from any working directory.
  content: {
    relative: true,
    files: ['./index.html', './radar.html', './src/**/*.{ts,tsx}'],
  },
  // The themes' primary and secondary scales: stone and slate.
  theme: { extend: { colors: { primary: colors.stone, secondary: colors.slate } } },
  plugins: [],
};
