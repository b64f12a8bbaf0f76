import { describe, expect, it } from 'vitest';
import { unexpectedOutputFiles, unexpectedPublicFiles } from './outputGuard';

describe('unexpectedOutputFiles', () => {
  it.each([
    'index.html',
    'radar.html',
    'icon.svg',
    'assets/0123abcd.js',
    'assets/89efab01.css',
    'assets/deadbeef.woff2',
  ])('accepts %s', (path) => {
    expect(unexpectedOutputFiles([path])).toEqual([]);
  });

  it.each([
    ['a renamed clash', 'assets/0123abcd2.js'],
    ['a short hash', 'assets/0123abc.js'],
    ['upper-case hex', 'assets/0123ABCD.js'],
    ['a base64 hash', 'assets/0123ab_-.js'],
    ['a named chunk', 'assets/index-0123abcd.js'],
    ['a source map', 'assets/0123abcd.js.map'],
    ['an extra top-level file', 'robots.txt'],
    ['a nested asset', 'assets/fonts/0123abcd.woff2'],
    ['a page outside the top', 'assets/index.html'],
    ['a manifest', '.vite/manifest.json'],
  ])('rejects %s', (_case, path) => {
    expect(unexpectedOutputFiles(['index.html', path])).toEqual([path]);
  });
});

describe('unexpectedPublicFiles', () => {
  it.each([
    [['icon.svg'], []],
    [[], []],
    [['icon.svg', 'index.html'], ['index.html']],
    [['favicon.ico', 'icon.svg'], ['favicon.ico']],
  ])('%j leaves %j', (files, extra) => {
    expect(unexpectedPublicFiles(files)).toEqual(extra);
  });
});
