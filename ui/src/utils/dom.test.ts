import { describe, expect, it } from 'vitest';
import { isEditableTarget } from '.';

function element(html: string): Element {
  const host = document.createElement('div');
  host.innerHTML = html;
  return host.firstElementChild as Element;
}

describe('isEditableTarget', () => {
  it.each([
    ['<input>', true],
    ['<input type="SEARCH">', true],
    ['<input type="datetime-local">', true],
    ['<input type="checkbox">', false],
    ['<input type="range">', false],
    ['<textarea></textarea>', true],
    ['<select></select>', true],
    ['<div contenteditable="true"></div>', true],
    ['<button></button>', false],
    ['<div></div>', false],
  ])('%s -> %s', (html, editable) => {
    expect(isEditableTarget(element(html))).toBe(editable);
  });

  it('is false without an element', () => {
    expect(isEditableTarget(null)).toBe(false);
    expect(isEditableTarget(undefined)).toBe(false);
  });
});
