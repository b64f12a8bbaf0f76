import { invoke } from '../utils';
import { CUSTOM_SOUND_PREFIX } from './catalogue';

export const MAX_CUSTOM_SOUND_BYTES = 512 * 1024;
export const MAX_CUSTOM_SOUND_SECONDS = 8;
export const CUSTOM_SOUND_EXTENSIONS: readonly string[] = Object.freeze(['mp3', 'wav', 'm4a', 'flac']);
export const CUSTOM_SOUND_ACCEPT = '.mp3,.wav,.m4a,.flac,audio/mpeg,audio/wav,audio/mp4,audio/flac';
export const CUSTOM_SOUNDS_CHANGED = 'custom-sounds-changed';

/** A stored sound as the store lists it, with the value the sound settings keep. */
export interface CustomSound {
  readonly id: string;
  readonly name: string;
  readonly ext: string;
  readonly mime: string;
  readonly bytes: number;
  readonly added_at: number;
  readonly key: string;
}

export type CustomSoundErrorCode =
  | 'errorType' | 'errorEmpty' | 'errorSize' | 'errorDecode' | 'errorDuration' | 'errorLimit' | 'errorStorage';

export class CustomSoundError extends Error {
  override readonly name = 'CustomSoundError';
  constructor(readonly code: CustomSoundErrorCode, readonly details: Record<string, unknown> = {}) {
    super(`settings.customSounds.${code}`);
  }
}

const STORE_CODES: Readonly<Record<string, CustomSoundErrorCode>> = Object.freeze({
  unsupported_format: 'errorType',
  empty_file: 'errorEmpty',
  too_large: 'errorSize',
  too_many: 'errorLimit',
});

/** The message code of a store failure; anything unknown is a storage failure. */
export function storeErrorCode(error: unknown): CustomSoundErrorCode {
  const text = typeof error === 'string' ? error : error instanceof Error ? error.message : '';
  return STORE_CODES[text] ?? 'errorStorage';
}

/** The extension of a file name, lower-cased; empty without a dot. */
export function extensionOf(fileName: string): string {
  const dot = fileName.lastIndexOf('.');
  return dot < 0 ? '' : fileName.slice(dot + 1).toLowerCase();
}

interface StoredMeta {
  id: string;
  name: string;
  ext: string;
  mime: string;
  bytes: number;
  added_at: number;
}

const withKey = (meta: StoredMeta): CustomSound => Object.freeze({ ...meta, key: `${CUSTOM_SOUND_PREFIX}${meta.id}.${meta.ext}` });

/** What adding needs of the window: its audio decoder, when it has one. */
export interface DecodeEnv {
  makeDecoder?: () => { decodeAudioData(data: ArrayBuffer): Promise<{ duration: number }>; close?: () => unknown } | null;
}

const browserDecoder: DecodeEnv['makeDecoder'] = () => {
  const Context = (globalThis as { AudioContext?: new () => AudioContext }).AudioContext;
  return Context ? new Context() : null;
};

function readBytes(file: Blob): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as ArrayBuffer);
    reader.onerror = () => reject(reader.error ?? new Error('the file could not be read'));
    reader.readAsArrayBuffer(file);
  });
}

/** Checks a picked file and stores it; raises `CustomSoundError` with the reason it was refused. */
export async function addCustomSoundFile(file: File, env: DecodeEnv = { makeDecoder: browserDecoder }): Promise<CustomSound> {
  if (!CUSTOM_SOUND_EXTENSIONS.includes(extensionOf(file.name))) throw new CustomSoundError('errorType');
  if (file.size === 0) throw new CustomSoundError('errorEmpty');
  if (file.size > MAX_CUSTOM_SOUND_BYTES) {
    throw new CustomSoundError('errorSize', { size: file.size, limit: MAX_CUSTOM_SOUND_BYTES });
  }
  let buffer: ArrayBuffer;
  try {
    buffer = await readBytes(file);
  } catch {
    throw new CustomSoundError('errorDecode');
  }
  const decoder = env.makeDecoder?.() ?? null;
  if (decoder) {
    let duration: number;
    try {
      duration = (await decoder.decodeAudioData(buffer.slice(0))).duration;
    } catch {
      throw new CustomSoundError('errorDecode');
    } finally {
      void Promise.resolve(decoder.close?.()).catch(() => undefined);
    }
    if (duration > MAX_CUSTOM_SOUND_SECONDS) {
      throw new CustomSoundError('errorDuration', { duration, limit: MAX_CUSTOM_SOUND_SECONDS });
    }
  }
  let stored: StoredMeta;
  try {
    stored = await invoke<StoredMeta>('custom_sound_put', { name: file.name, bytes: Array.from(new Uint8Array(buffer)) });
  } catch (error) {
    throw new CustomSoundError(storeErrorCode(error));
  }
  return withKey(stored);
}

/** The stored sounds, oldest first; empty when the store cannot be asked. */
export async function listCustomSounds(): Promise<CustomSound[]> {
  try {
    const listed = await invoke<StoredMeta[]>('custom_sound_list');
    return Array.isArray(listed) ? listed.map(withKey) : [];
  } catch {
    return [];
  }
}

/** Removes a stored sound; a failure leaves it listed. */
export async function deleteCustomSound(id: string): Promise<void> {
  try {
    await invoke('custom_sound_delete', { id });
  } catch {
    // The refreshed list still shows it.
  }
}
