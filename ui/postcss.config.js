import { fileURLToPath } from 'node:url';

export default {
  plugins: {
    // Named explicitly: Tailwind otherwise looks for its config in the working directory.
    tailwindcss: { config: fileURLToPath(new URL('./tailwind.config.js', import.meta.url)) },
    autoprefixer: {},
  },
};
