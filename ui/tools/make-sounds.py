#!/usr/bin/env python3
"""Writes the built-in alert sounds to src/sounds-builder/assets: short synthesised tones, 16-bit mono PCM
at 44.1 kHz. Run again only to change a sound; the files are kept in the repository."""
import math
import os
import struct
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'sounds-builder', 'assets')


def note(freq, length, start=0.0, decay=6.0, harmonics=(1.0, 0.3, 0.1), level=0.6):
    """One struck note: `length` seconds from `start`, an exponential decay and a few harmonics."""
    return (freq, length, start, decay, harmonics, level)


def render(notes, total):
    samples = [0.0] * int(total * RATE)
    for freq, length, start, decay, harmonics, level in notes:
        first = int(start * RATE)
        for i in range(int(length * RATE)):
            if first + i >= len(samples):
                break
            t = i / RATE
            attack = min(1.0, t / 0.004)
            envelope = attack * math.exp(-decay * t)
            value = sum(weight * math.sin(2 * math.pi * freq * (n + 1) * t) for n, weight in enumerate(harmonics))
            samples[first + i] += level * envelope * value / sum(harmonics)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    return b''.join(struct.pack('<h', int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)


SOUNDS = {
    'chime': ([note(1318.5, 0.7, 0, 5), note(1760, 0.6, 0.12, 5)], 0.72),
    'ding': ([note(1568, 0.6, 0, 6)], 0.6),
    'ding-dong': ([note(1046.5, 0.4, 0, 5), note(830.6, 0.45, 0.35, 5)], 0.8),
    'marimba': ([note(523.3, 0.25, 0, 14, (1.0, 0.0, 0.0, 0.4)), note(659.3, 0.25, 0.12, 14, (1.0, 0.0, 0.0, 0.4)),
                 note(784, 0.4, 0.24, 10, (1.0, 0.0, 0.0, 0.4))], 0.75),
    'pop': ([note(440, 0.18, 0, 30, (1.0,))], 0.18),
    'alert': ([note(987.8, 0.12, 0, 8, (1.0, 0.5)), note(987.8, 0.12, 0.16, 8, (1.0, 0.5)),
               note(987.8, 0.12, 0.32, 8, (1.0, 0.5))], 0.45),
    'bet-matched': ([note(1174.7, 0.15, 0, 18), note(1568, 0.2, 0.07, 14)], 0.3),
    'bet-placed': ([note(880, 0.25, 0, 14)], 0.3),
    'market-live': ([note(659.3, 0.2, 0, 8), note(784, 0.2, 0.15, 8), note(1046.5, 0.4, 0.3, 6)], 0.75),
    'market-suspended': ([note(784, 0.25, 0, 8), note(587.3, 0.4, 0.2, 6)], 0.65),
    'market-closed': ([note(784, 0.3, 0, 6), note(659.3, 0.3, 0.25, 6), note(523.3, 0.6, 0.5, 4)], 1.1),
    'cancel-1': ([note(392, 0.2, 0, 16, (1.0, 0.2))], 0.22),
    'cancel-2': ([note(523.3, 0.18, 0, 14), note(392, 0.25, 0.12, 12)], 0.4),
    'cancel-3': ([note(659.3, 0.18, 0, 12), note(523.3, 0.18, 0.12, 12), note(392, 0.3, 0.24, 10)], 0.56),
    'cancel-4': ([note(330, 0.5, 0, 6, (1.0, 0.6, 0.3))], 0.5),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (notes, total) in SOUNDS.items():
        with wave.open(os.path.join(OUT, name + '.wav'), 'wb') as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(render(notes, total))


if __name__ == '__main__':
    main()
