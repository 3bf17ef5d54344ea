"""The sound cues: small synthesisers and an uncompressed PCM wave writer.

Every recipe returns one list of float samples per channel.  render() then
scales the sound so its peak sits at PEAK_DBFS, fades its very ends to
silence (no clicks), and quantises it to the cue's format.  Noise comes from
a seeded generator, so the output is the same on every run.
"""

import math
import random
import struct
import wave

PEAK_DBFS = -3.0
EDGE_FADE_S = 0.004


def _midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def _times(rate, frames):
    return [i / rate for i in range(frames)]


class _BandPass:
    """A zero-delay-feedback state-variable band-pass filter (stable at any cutoff)."""

    def __init__(self, q):
        self.k = 1 / q
        self.s1 = self.s2 = 0.0

    def __call__(self, x, cutoff, rate):
        g = math.tan(math.pi * min(cutoff, rate * 0.45) / rate)
        a1 = 1 / (1 + g * (g + self.k))
        v3 = x - self.s2
        v1 = a1 * self.s1 + g * a1 * v3
        v2 = self.s2 + g * v1
        self.s1, self.s2 = 2 * v1 - self.s1, 2 * v2 - self.s2
        return v1


# -- short effects -----------------------------------------------------------
def click(sound, rng):
    """A soft, dry tick: two damped tones and a breath of noise."""
    out = []
    lowpass = 0.0
    for t in _times(sound.rate, sound.frames):
        lowpass += 0.35 * (rng.uniform(-1, 1) - lowpass)
        attack = 1 - math.exp(-t / 0.0005)
        out.append(attack * (0.65 * math.sin(2 * math.pi * 1650 * t) * math.exp(-t / 0.0045)
                             + 0.45 * math.sin(2 * math.pi * 820 * t) * math.exp(-t / 0.009)
                             + 0.35 * lowpass * math.exp(-t / 0.002)))
    return [out]


def swoosh(sound, rng, start_hz, end_hz):
    """Air falling in pitch: noise through a band-pass sweeping downwards."""
    frames = sound.frames
    band = _BandPass(q=3.0)
    out = []
    for i, t in enumerate(_times(sound.rate, frames)):
        u = i / (frames - 1)
        cutoff = start_hz * (end_hz / start_hz) ** u
        envelope = (u / 0.22) ** 2 if u < 0.22 else ((1 - u) / 0.78) ** 1.6
        tone = math.sin(2 * math.pi * start_hz * (((end_hz / start_hz) ** u - 1)
                                                  / math.log(end_hz / start_hz)) * frames
                        / sound.rate)
        out.append(envelope * (band(rng.uniform(-1, 1), cutoff, sound.rate) + 0.12 * tone))
    return [out]


def tock(sound, rng, hz):
    """A wooden knock for a mark being placed."""
    band = _BandPass(q=2.0)
    out = []
    phase = 0.0
    for t in _times(sound.rate, sound.frames):
        glide = hz * (1 + 0.18 * math.exp(-t / 0.006))
        phase += 2 * math.pi * glide / sound.rate
        attack = 1 - math.exp(-t / 0.0008)
        body = (math.sin(phase) * math.exp(-t / 0.042)
                + 0.35 * math.sin(2.71 * phase) * math.exp(-t / 0.020)
                + 0.12 * math.sin(4.13 * phase) * math.exp(-t / 0.011))
        knock = band(rng.uniform(-1, 1), 2600, sound.rate) * math.exp(-t / 0.003)
        out.append(attack * (body + 0.8 * knock))
    return [out, list(out)]


# -- jingles -----------------------------------------------------------------
VIBRATO_HZ = 5.5

# Voices: partials as (frequency ratio, amplitude, decay time in seconds),
# an attack time, and a vibrato depth.
VOICES = {
    # bright and bell-like: harmonic partials with a glassy inharmonic top
    "bell": dict(partials=((1.0, 1.0, 0.55), (2.0, 0.42, 0.32), (3.0, 0.22, 0.2),
                           (4.07, 0.12, 0.12), (5.43, 0.06, 0.08)),
                 attack=0.002, vibrato=0.0),
    # warmer and hollow: odd harmonics, a slower attack and a little vibrato
    "reed": dict(partials=((1.0, 1.0, 0.36), (2.0, 0.08, 0.3), (3.0, 0.36, 0.24),
                           (5.0, 0.16, 0.16), (7.0, 0.07, 0.1)),
                 attack=0.012, vibrato=0.004),
}


def _add_note(channels, rate, onset, note, velocity, pan, voice):
    """Mix one note into the channels (pan -1 left .. +1 right, equal power)."""
    frames = len(channels[0])
    f0 = _midi_hz(note)
    gains = (math.cos((pan + 1) * math.pi / 4), math.sin((pan + 1) * math.pi / 4))
    if len(channels) == 1:
        gains = (1.0,)
    start = round(onset * rate)
    partials = [(2 * math.pi * f0 * ratio, amp, decay) for ratio, amp, decay in
                voice["partials"] if f0 * ratio < rate * 0.45]
    attack, vibrato = voice["attack"], voice["vibrato"]
    vibrato_w = 2 * math.pi * VIBRATO_HZ
    for i in range(start, frames):
        t = (i - start) / rate
        # Phase of a frequency swinging by +-vibrato, the swing easing in.
        swing = vibrato * min(t / 0.15, 1.0) * (1 - math.cos(vibrato_w * t)) / vibrato_w
        value = sum(amp * math.exp(-t / decay) * math.sin(w * (t + swing))
                    for w, amp, decay in partials)
        value *= velocity * (1 - math.exp(-t / attack))
        for channel, gain in zip(channels, gains):
            channel[i] += gain * value


def jingle(sound, rng, voice, root, steps, gap, chord=(), sparkle=False):
    """A rising arpeggio, optionally landing on a chord (and a sprinkle of high notes)."""
    frames = sound.frames
    channels = [[0.0] * frames for _ in range(sound.channels)]
    timbre = VOICES[voice]
    spread = len(steps) - 1 or 1
    for i, step in enumerate(steps):
        _add_note(channels, sound.rate, i * gap, root + step, 0.85 + 0.15 * i / spread,
                  -0.5 + i / spread, timbre)
    landing = len(steps) * gap
    for j, step in enumerate(chord):
        pan = -0.6 + 1.2 * j / max(len(chord) - 1, 1)
        _add_note(channels, sound.rate, landing, root + step, 0.55, pan, timbre)
    if sparkle:
        for k, step in enumerate((31, 36, 40, 43, 48)):
            _add_note(channels, sound.rate, landing + 0.05 + k * 0.045, root + step,
                      0.18, 0.7 if k % 2 else -0.7, VOICES["bell"])
    _echo(channels, sound.rate)
    _fade_tail(channels, sound.rate, 0.12)
    return channels


def _echo(channels, rate, delays=(0.13, 0.17), gain=0.2):
    """A soft ping-pong echo: each side hears the other a moment later."""
    if len(channels) != 2:
        return
    left, right = channels
    dl, dr = (round(d * rate) for d in delays)
    for i in range(len(left)):
        if i >= dl:
            left[i] += gain * right[i - dl]
        if i >= dr:
            right[i] += gain * left[i - dr]


def _fade_tail(channels, rate, seconds):
    """A raised-cosine fade over the last `seconds` of the sound."""
    frames = len(channels[0])
    n = min(frames, round(seconds * rate))
    for i in range(n):
        g = 0.5 - 0.5 * math.cos(math.pi * i / n)
        for channel in channels:
            channel[frames - 1 - i] *= g


RECIPES = {"click": click, "swoosh": swoosh, "tock": tock, "jingle": jingle}


# -- rendering and writing ---------------------------------------------------
def render(sound):
    """The sound's samples as floats in -1..1, peak at PEAK_DBFS, ends silent."""
    rng = random.Random(sound.id)
    channels = RECIPES[sound.recipe](sound, rng, **sound.params)
    frames = sound.frames
    assert all(len(c) == frames for c in channels) and len(channels) == sound.channels
    fade = max(1, round(EDGE_FADE_S * sound.rate))
    for channel in channels:
        for i in range(min(fade, frames)):
            g = i / fade
            channel[i] *= g
            channel[frames - 1 - i] *= g
    peak = max(abs(v) for channel in channels for v in channel) or 1.0
    scale = 10 ** (PEAK_DBFS / 20) / peak
    return [[v * scale for v in channel] for channel in channels]


def pcm_bytes(sound, channels):
    """Interleaved little-endian PCM: 8-bit unsigned or 16-bit signed."""
    interleaved = [v for frame in zip(*channels) for v in frame]
    if sound.bits == 8:
        return bytes(128 + round(127 * v) for v in interleaved)
    return struct.pack("<%dh" % len(interleaved), *(round(32767 * v) for v in interleaved))


def write(sound, path):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(sound.channels)
        out.setsampwidth(sound.bits // 8)
        out.setframerate(sound.rate)
        out.writeframes(pcm_bytes(sound, render(sound)))
