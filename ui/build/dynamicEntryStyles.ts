import type { OutputBundle, OutputChunk } from 'rollup';
import type { HtmlTagDescriptor, Plugin } from 'vite';

/** The style sheets of the chunks `entry` imports dynamically, with everything those chunks import. */
export function dynamicImportStyles(entry: OutputChunk, bundle: OutputBundle): string[] {
  const styles = new Set<string>();
  const seen = new Set<string>();
  const visit = (name: string) => {
    const chunk = bundle[name];
    if (seen.has(name) || chunk?.type !== 'chunk') return;
    seen.add(name);
    for (const sheet of chunk.viteMetadata?.importedCss ?? []) styles.add(sheet);
    chunk.imports.forEach(visit);
  };
  entry.dynamicImports.forEach(visit);
  return [...styles];
}

/**
 * A page whose entry draws a frame before it imports the app links the app's style sheets in its
 * head, so that the frame is styled as the app draws it. The import's own loader then finds them
 * linked and adds none.
 */
export function dynamicEntryStyles(): Plugin {
  let base = '/';
  return {
    name: 'kelvarin:dynamic-entry-styles',
    apply: 'build',
    configResolved(config) {
      base = config.base;
    },
    transformIndexHtml: {
      order: 'post',
      handler(html, { bundle, chunk }) {
        if (!bundle || !chunk) return [];
        return dynamicImportStyles(chunk, bundle)
          .map((sheet) => `${base}${sheet}`)
          .filter((href) => !html.includes(`href="${href}"`))
          .map((href): HtmlTagDescriptor => ({ tag: 'link', attrs: { rel: 'stylesheet', crossorigin: true, href }, injectTo: 'head' }));
      },
    },
  };
}
