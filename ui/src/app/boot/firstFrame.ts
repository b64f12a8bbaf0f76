/** Where the main window keeps the entry page's first frame for the next start. */
export const FIRST_FRAME_KEY = 'kelvarinFirstFrame';
/** A stored frame longer than this is not read, nor one this long kept. */
export const MAX_FIRST_FRAME_CHARS = 512 * 1024;
/** Marks the stand-in's layers beside the root, so that the page's first commit can take them away. */
export const STAND_IN_ATTRIBUTE = 'data-first-frame';

/** A frame as markup: the root's content, the layers beside it (dialogs), the document's attributes. */
export interface FrameMarkup {
  readonly documentAttributes: readonly (readonly [string, string])[];
  readonly root: string;
  readonly layers: readonly string[];
}

/** A start's frame with what it was drawn from: the build and the start's storage inputs. */
export interface StoredFrame {
  readonly build: string;
  readonly keys: readonly string[];
  readonly fingerprint: string;
  readonly frame: FrameMarkup;
}

// Two 53-bit string hashes (cyrb53, two seeds) side by side: for a stale frame, the worst a
// collision could do, two inputs would have to collide in both.
function hash53(text: string, seed: number): string {
  let h1 = 0xdeadbeef ^ seed;
  let h2 = 0x41c6ce57 ^ seed;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    h1 = Math.imul(h1 ^ code, 2654435761);
    h2 = Math.imul(h2 ^ code, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  return (4294967296 * (2097151 & h2) + (h1 >>> 0)).toString(16).padStart(14, '0');
}

/** What a frame was drawn from, as one text: equal texts, equal inputs. */
export function frameFingerprint(build: string, environment: string, inputs: readonly (readonly [string, string | null])[]): string {
  const text = JSON.stringify([build, environment, inputs]);
  return hash53(text, 1) + hash53(text, 2);
}

const isStrings = (value: unknown): value is string[] => Array.isArray(value) && value.every((item) => typeof item === 'string');
const isAttributes = (value: unknown): value is [string, string][] =>
  Array.isArray(value) && value.every((pair) => Array.isArray(pair) && pair.length === 2 && isStrings(pair));

/** The stored frame, or null where there is none or it is too long or not of this shape. */
export function readStoredFrame(text: string | null): StoredFrame | null {
  if (text === null || text.length > MAX_FIRST_FRAME_CHARS) return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  const stored = value as Partial<StoredFrame> | null;
  const frame = stored?.frame as Partial<FrameMarkup> | undefined;
  const valid =
    typeof stored?.build === 'string' && typeof stored.fingerprint === 'string' && isStrings(stored.keys) &&
    typeof frame?.root === 'string' && isStrings(frame.layers) && isAttributes(frame.documentAttributes);
  return valid ? (stored as StoredFrame) : null;
}

// The frame's elements that the page itself did not put beside its root stay out of it.
const isLayer = (element: Element, root: Element) =>
  element !== root && !['SCRIPT', 'STYLE', 'LINK', 'TEMPLATE'].includes(element.tagName) && !element.hasAttribute(STAND_IN_ATTRIBUTE);

// A copy shows what the page showed and holds nothing more: no typed password, and no test ids,
// so that nothing finds an element about to be replaced.
function cleanCopy(element: Element): Element {
  const copy = element.cloneNode(true) as Element;
  for (const node of [copy, ...copy.querySelectorAll('*')]) {
    node.removeAttribute('data-testid');
    if (node.tagName === 'INPUT' && (node as HTMLInputElement).type === 'password') node.removeAttribute('value');
  }
  return copy;
}

/** The document's frame as markup, from its `root` and the layers beside it. */
export function captureFrame(page: Document, root: Element): FrameMarkup {
  return {
    documentAttributes: [...page.documentElement.attributes].map((attribute) => [attribute.name, attribute.value] as const),
    root: cleanCopy(root).innerHTML,
    layers: [...page.body.children].filter((element) => isLayer(element, root)).map((layer) => cleanCopy(layer).outerHTML),
  };
}

// A stored frame is the page's own, yet it is drawn before anything checks it: only what draws
// is kept of it, nothing that runs, loads from elsewhere or moves the page.
const DOCUMENT_ATTRIBUTES: ReadonlySet<string> = new Set(['class', 'style', 'lang', 'dir']);
const ACTIVE_ELEMENTS = 'script, iframe, frame, object, embed, meta, base, link';
const LOADING_ATTRIBUTES = ['src', 'srcset', 'href', 'poster', 'data'];

function fromThisPage(value: string, page: Document): boolean {
  try {
    const url = new URL(value, page.baseURI);
    const base = new URL(page.baseURI);
    return url.protocol === base.protocol && url.host === base.host;
  } catch {
    return false;
  }
}

function drawable(page: Document, markup: string): DocumentFragment {
  const template = page.createElement('template');
  template.innerHTML = markup;
  const content = template.content;
  for (const element of content.querySelectorAll(ACTIVE_ELEMENTS)) element.remove();
  for (const element of content.querySelectorAll('*')) {
    for (const { name } of [...element.attributes]) if (name.startsWith('on')) element.removeAttribute(name);
    for (const name of LOADING_ATTRIBUTES) {
      const value = element.getAttribute(name);
      if (value !== null && !fromThisPage(value, page)) element.removeAttribute(name);
    }
  }
  return content;
}

/** Draws a stored frame as a stand-in that takes no input, until the page's first commit. */
export function showFrame(page: Document, root: HTMLElement, frame: FrameMarkup): void {
  for (const [name, value] of frame.documentAttributes) {
    if (DOCUMENT_ATTRIBUTES.has(name)) page.documentElement.setAttribute(name, value);
  }
  root.replaceChildren(drawable(page, frame.root));
  root.inert = true;
  for (const layer of [...drawable(page, frame.layers.join('')).children]) {
    layer.setAttribute(STAND_IN_ATTRIBUTE, '');
    (layer as HTMLElement).inert = true;
    page.body.append(layer);
  }
}

/** After the page's first commit, which replaced the root's content: the stand-in's layers go. */
export function takeOverFrame(page: Document, root: HTMLElement): void {
  for (const layer of page.querySelectorAll(`[${STAND_IN_ATTRIBUTE}]`)) layer.remove();
  root.inert = false;
}
