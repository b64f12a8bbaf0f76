import type { OutputBundle, OutputChunk } from 'rollup';
import { describe, expect, it } from 'vitest';
import { dynamicImportStyles } from './dynamicEntryStyles';

const chunk = (fileName: string, css: string[], imports: string[] = [], dynamicImports: string[] = []) =>
  ({ type: 'chunk', fileName, imports, dynamicImports, viteMetadata: { importedCss: new Set(css), importedAssets: new Set() } }) as unknown as OutputChunk;

describe('dynamicImportStyles', () => {
  it('gives the sheets of the chunks an entry imports dynamically and of everything they import, once each', () => {
    const entry = chunk('boot.js', ['index.css'], ['shared.js'], ['app.js']);
    const bundle = {
      'boot.js': entry,
      'shared.js': chunk('shared.js', ['index.css']),
      'app.js': chunk('app.js', ['app.css'], ['react.js', 'shared.js'], ['lazy.js']),
      'react.js': chunk('react.js', ['toasts.css'], ['shared.js']),
      'lazy.js': chunk('lazy.js', ['lazy.css']),
    } as unknown as OutputBundle;
    expect(dynamicImportStyles(entry, bundle)).toEqual(['app.css', 'toasts.css', 'index.css']);
  });
});
