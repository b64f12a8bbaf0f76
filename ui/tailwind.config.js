/** @type {import('tailwindcss').Config} */
export default {
  // Relative to this file, so the build works from any working directory.
  content: {
    relative: true,
    files: ['./index.html', './radar.html', './src/**/*.{ts,tsx}'],
  },
  theme: { extend: {} },
  plugins: [],
};
