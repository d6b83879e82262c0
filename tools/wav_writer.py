"""Writes mono 16-bit WAV files for the asset programs (Python standard library only)."""

import struct
import wave


def write_normalized(path, samples, rate, peak):
    """Writes samples (floats) scaled so that the loudest one sits at peak (1.0 = full)."""
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(32767 * s * scale)) for s in samples))
