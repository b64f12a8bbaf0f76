import { afterEach, describe, expect, it, vi } from 'vitest';
import { addCustomSoundFile, CustomSoundError, type DecodeEnv } from './customSounds';

const META = { id: '0123456789abcdef', name: 'bell', ext: 'mp3', mime: 'audio/mpeg', bytes: 3, added_at: 5 };

function stubStore(answer: (args: Record<string, unknown>) => Promise<unknown>) {
  const invoke = vi.fn(async (cmd: string, args?: Record<string, unknown>) => {
    if (cmd !== 'custom_sound_put') throw new Error(`unexpected ${cmd}`);
    return answer(args ?? {});
  });
  vi.stubGlobal('__KELVARIN__', { label: 'main', invoke, listen: () => () => undefined });
  return invoke;
}

const decoderOf = (duration: number | Error): DecodeEnv => ({
  makeDecoder: () => ({
    decodeAudioData: () => (duration instanceof Error ? Promise.reject(duration) : Promise.resolve({ duration })),
    close: () => undefined,
  }),
});

async function codeOf(promise: Promise<unknown>): Promise<string> {
  try {
    await promise;
    return 'stored';
  } catch (error) {
    expect(error).toBeInstanceOf(CustomSoundError);
    return (error as CustomSoundError).code;
  }
}

afterEach(() => vi.unstubAllGlobals());

describe('addCustomSoundFile', () => {
  it.each([
    ['a name without a dot', new File([new Uint8Array(3)], 'bell'), decoderOf(1), 'errorType'],
    ['an extension the store does not keep', new File([new Uint8Array(3)], 'bell.ogg'), decoderOf(1), 'errorType'],
    ['an empty file', new File([], 'bell.mp3'), decoderOf(1), 'errorEmpty'],
    ['a file over 512 KB', new File([new Uint8Array(512 * 1024 + 1)], 'bell.mp3'), decoderOf(1), 'errorSize'],
    ['audio that does not decode', new File([new Uint8Array(3)], 'bell.mp3'), decoderOf(new Error('bad')), 'errorDecode'],
    ['nine seconds of audio', new File([new Uint8Array(3)], 'bell.wav'), decoderOf(9), 'errorDuration'],
  ])('refuses %s before asking the store', async (_what, file, env, code) => {
    const invoke = stubStore(async () => META);
    expect(await codeOf(addCustomSoundFile(file, env))).toBe(code);
    expect(invoke).not.toHaveBeenCalled();
  });

  it('sends a capitalised extension and exactly eight seconds to the store, as bytes', async () => {
    const invoke = stubStore(async () => META);
    const added = await addCustomSoundFile(new File([new Uint8Array([1, 2, 255])], 'Bell.MP3'), decoderOf(8));
    expect(invoke).toHaveBeenCalledWith('custom_sound_put', { name: 'Bell.MP3', bytes: [1, 2, 255] });
    expect(added.key).toBe('custom:0123456789abcdef.mp3');
  });

  it.each([
    ['unsupported_format', 'errorType'],
    ['empty_file', 'errorEmpty'],
    ['too_large', 'errorSize'],
    ['too_many', 'errorLimit'],
    ['write_failed', 'errorStorage'],
    ['no_storage_dir', 'errorStorage'],
    ['lock_poisoned', 'errorStorage'],
    ['BLOCKED|command not available to this window', 'errorStorage'],
  ])('reads the store answer %j as %j', async (answer, code) => {
    stubStore(async () => Promise.reject(answer));
    expect(await codeOf(addCustomSoundFile(new File([new Uint8Array(3)], 'x.wav'), { makeDecoder: () => null }))).toBe(code);
  });
});
