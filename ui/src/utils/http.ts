import { invoke } from '../shell';

export const responseTypes = { JSON: 1, Text: 2, Binary: 3 } as const;
export type ResponseType = (typeof responseTypes)[keyof typeof responseTypes];

export interface FetchOptions {
  readonly method?: string;
  readonly headers?: Readonly<Record<string, string>>;
  readonly body?: unknown;
  readonly responseType?: ResponseType;
  readonly connectTimeout?: number;
  /** Cancels the native request when it fires. */
  readonly signal?: AbortSignal;
}

export interface FetchResult<T = unknown> {
  readonly ok: boolean;
  readonly status: number;
  readonly data: T;
  readonly headers: Record<string, string>;
}

interface NativeResponse {
  readonly status: number;
  readonly headers: readonly (readonly [string, string])[];
}

export const buildBody = (body: unknown): string => JSON.stringify(body);

function requestBody(body: unknown): string | ArrayBuffer | ArrayBufferView | undefined {
  if (body === undefined || body === null) return undefined;
  if (typeof body === 'string' || body instanceof ArrayBuffer || ArrayBuffer.isView(body)) return body;
  return buildBody(body);
}

function decode(bytes: ArrayBuffer, responseType: ResponseType | undefined): unknown {
  if (responseType === responseTypes.Binary) return new Uint8Array(bytes);
  const text = new TextDecoder().decode(bytes);
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

/** An HTTP request through the shell's HTTP plugin, bound by its allow-list. */
export async function fetch<T = unknown>(url: string, options: FetchOptions = {}): Promise<FetchResult<T> | null> {
  if (!url) return null;
  const clientConfig = {
    method: options.method ?? 'GET',
    url,
    headers: Object.entries(options.headers ?? {}),
    ...(options.connectTimeout === undefined ? {} : { connectTimeout: options.connectTimeout }),
  };
  const body = requestBody(options.body);
  const { signal } = options;
  signal?.throwIfAborted();
  const rid = await invoke<number>('plugin:http|fetch', { clientConfig }, body === undefined ? undefined : { body });
  const cancel = () => void invoke('plugin:http|fetch_cancel', { rid }).catch(() => undefined);
  signal?.addEventListener('abort', cancel, { once: true });
  let response: NativeResponse;
  try {
    response = await invoke<NativeResponse>('plugin:http|fetch_send', { rid });
  } finally {
    signal?.removeEventListener('abort', cancel);
  }
  const data = await invoke<ArrayBuffer>('plugin:http|fetch_read_body', { rid }).then(
    (bytes) => decode(bytes, options.responseType),
    () => null,
  );
  return {
    ok: response.status >= 200 && response.status <= 299,
    status: response.status,
    data: data as T,
    headers: Object.fromEntries(response.headers),
  };
}

/** A URL-encoded form body from form data or a plain object's entries. */
export function toFormBody(form: FormData | Readonly<Record<string, unknown>>): string {
  const params = new URLSearchParams();
  const entries = form instanceof FormData ? [...form.entries()] : Object.entries(form);
  for (const [key, value] of entries) params.append(key, String(value));
  return params.toString();
}
