#!/usr/bin/python3
"""Listens to the game for the end-to-end tests (standard library only).

The test run's private sound server has one null sink; everything Wine plays goes there, and its
monitor is recorded here as 16-bit mono at 22050 Hz. A recording is NAME.raw with NAME.clock
beside it: when its samples came, which makes every sound's place in the recording a time that can
be set against the time of a click (Clock: it may read some ms early; a cue's first sound was seen
up to a few ms before the click that started it).

The cues are recognised by their samples. A cue of the sink's rate (all but the minimise button's)
reaches the recording unchanged but for its first 4 or 5 ms, mixed to mono: every sample is the mean
of the wave's two channels, rounded. So every few samples of the recording are looked up in an index
of all the waves, and a place found there is taken when the next 24 samples agree too. The places
found, in order, make the sounds: one cue's wave, onwards. On a busy machine the server now and then
runs dry in the middle of a cue, plays silence, loses a few samples and goes on; the sound then
goes on too, a little further in its wave ("dropouts"). A new cue, or the same one from its start
again, begins a new sound. The minimise button's cue (8000 Hz) is resampled on the way, and is
recognised by its envelope instead: the loudness of every 5 ms within 2 dB of its wave's, with the
dropouts cut out. A sound that is neither is listed as "?".

Commands:
  record NAME               records the sink's monitor into NAME.raw until stopped (SIGTERM);
                            NAME.clock gets a line for every chunk that came
  heard NAME [FROM]         every sound of the recording (from Unix time FROM on), one a line:
                            "ONSET CUE HEARD_MS WHOLE DROPOUTS" (ONSET a Unix time, CUE 1..9 or ?,
                            HEARD_MS how much of the wave was heard, WHOLE 1 when it was heard to
                            its end, DROPOUTS the silences the server put into it)
"""

import array
import bisect
import itertools
import math
import os
import signal
import subprocess
import sys
import time
import wave

RATE = 22050
FRAME = 110  # samples: 5 ms, for loudness
MS = 22  # samples: 1 ms, for silence
SINK_MONITOR = os.environ.get("PULSE_SINK", "morvandel") + ".monitor"
# Found from this file, not the package: `python3 sound.py record` runs it as a script.
SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "resources", "sounds")
# The cues and their waves, in cue order; the minimise button's is the one of another rate.
CUE_WAVES = (1480, 1520, 1560, 1590, 1620, 1650, 1680, 1710, 1740)
RESAMPLED_CUE = 2
SILENT_DB = -60.0  # quieter than any cue but the very ends of its fades
LOUD_DB = -40.0  # a sound no cue explains is listed from this loudness on
ENDED_DB = -44.0  # every wave's last milliseconds are quieter; a dropout breaks off louder sound
KEY_SHIFT = 6  # samples are looked up by their value / 64
KEY_LOUD = 512  # places quieter than this are not looked up (fades, silence)
CHECK = 24  # samples that must agree
STEP = 7  # samples between two look-ups
MATCH_DB = 2.0  # (a sample-exact frame matches within a fraction of a dB)
RESAMPLED_DB = 4.0  # the resampled cue's frames, with another resampler's aliasing
FLOOR_DB = -50.0


def db(mean_square):
    return 10 * math.log10(mean_square / (32768.0 * 32768.0)) if mean_square > 0 else -120.0


# -- recording ---------------------------------------------------------------------------------
def recorder():
    """parec reading the sink's monitor, 16-bit mono at RATE, onto its standard output."""
    return subprocess.Popen(["parec", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
                             "--latency-msec=10", "-d", SINK_MONITOR], stdout=subprocess.PIPE)


def keep(source, name, stopped=lambda: False):
    """Copies the samples that come on the file descriptor SOURCE into NAME.raw until it ends (or
    STOPPED says so); NAME.clock gets a line "SAMPLES TIME" for every chunk: how many samples had
    come, and the Unix time they had come by."""
    received = 0
    with open(name + ".raw", "wb") as out, open(name + ".clock", "w") as clock:
        while not stopped():
            try:
                data = os.read(source, 4096)
            except InterruptedError:
                continue
            arrived = time.time()
            if not data:
                break
            out.write(data)
            out.flush()
            received += len(data) // 2
            clock.write(f"{received} {arrived:.6f}\n")
            clock.flush()


def record(name):
    """Records into NAME.raw and NAME.clock until SIGTERM."""
    parec = recorder()
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    keep(parec.stdout.fileno(), name, lambda: stop)
    parec.terminate()
    parec.wait()


class Clock:
    """When each sample of a recording was made. A chunk cannot come before its last sample was made,
    so a sample is at most as old as (a chunk's time, less the samples after it in that chunk and
    those up to it); the least of these over the next half second of chunks is the estimate. The
    server mixes a block ahead, so it may read some ms early. Taken chunk by chunk, not from one
    start: when the recorder falls behind on a busy machine, the server drops samples it had no room
    for, and a single start would put every later sound too early."""

    def __init__(self, name):
        self.chunks = []  # (samples received, time)
        with open(name + ".clock") as clock:
            for line in clock:
                parts = line.split()
                if len(parts) == 2:
                    self.chunks.append((int(parts[0]), float(parts[1])))
        self.counts = [n for n, _ in self.chunks]

    def time(self, sample):
        k = bisect.bisect_right(self.counts, sample)  # the chunk that brought it
        later = self.chunks[k:k + 50] or self.chunks[-1:]
        near = [(n, t) for n, t in later if n - sample <= RATE // 2] or later[:1]
        return min(t - (n - sample) / RATE for n, t in near)

    def sample(self, when):
        """The sample made at Unix time `when` (about)."""
        times = [t for _, t in self.chunks]
        k = min(bisect.bisect_left(times, when), len(self.chunks) - 1)
        n, t = self.chunks[k]
        return max(0, n - int((t - when) * RATE))


def load(name, since=0.0):
    """The recording from Unix time `since` on (a little before): its clock, the index of its first
    sample loaded, and the samples."""
    clock = Clock(name)
    skip = max(0, clock.sample(since) - 4 * FRAME)
    samples = array.array("h")
    with open(name + ".raw", "rb") as raw:
        raw.seek(2 * skip)
        data = raw.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    # Wine fills the rest of an 8-bit wave's last buffer with zero bytes, which 8-bit samples (128
    # is their silence) make full negative scale: after the minimise button's cue the recording
    # holds a flat run at -32768, heard only as a click. Flat runs are no sound of the game.
    i = 0
    while i + MS <= len(samples):
        value = samples[i]
        if value == 0 or samples[i + MS // 2] != value or samples[i + MS - 1] != value:
            i += MS // 2
            continue
        begin, end = i, i
        while begin > 0 and samples[begin - 1] == value:
            begin -= 1
        while end < len(samples) and samples[end] == value:
            end += 1
        if end - begin >= MS:
            samples[begin:end] = array.array("h", bytes(2 * (end - begin)))
        i = end
    return clock, skip, samples


# -- the waves ---------------------------------------------------------------------------------
def wave_mono(path):
    """The wave as the recording has it, doubled to stay whole: the sum of its two channels (twice
    the sample of a mono wave), and its rate."""
    with wave.open(path) as w:
        channels, width, rate, frames = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        data = w.readframes(frames)
    if width == 1:
        values = [(b - 128) * 256 for b in data]
    else:
        values = array.array("h")
        values.frombytes(data)
    if channels == 2:
        return [a + b for a, b in zip(values[0::2], values[1::2])], rate
    return [2 * v for v in values], rate


def envelope(doubled, rate):
    """Loudness per 5 ms frame (dB) at the recording's rate."""
    mono = [v / 2 for v in doubled]
    if rate != RATE:  # the nearest sample is close enough for loudness
        mono = [mono[min(int(i * rate / RATE), len(mono) - 1)] for i in range(int(len(mono) * RATE / rate))]
    return [db(sum(v * v for v in mono[i:i + FRAME]) / FRAME) for i in range(0, len(mono) - FRAME + 1, FRAME)]


class Waves:
    def __init__(self):
        self.doubled = []
        self.envelopes = []
        self.audible = []
        self.index = {}
        for cue, wave_id in enumerate(CUE_WAVES, 1):
            doubled, rate = wave_mono(os.path.join(SOUNDS, f"{wave_id}.wav"))
            self.doubled.append(doubled)
            self.envelopes.append(envelope(doubled, rate))
            # Where the wave falls silent after its last place that can be looked up, as the
            # recording is heard (it comes out of the server rounded to whole samples).
            mono = array.array("h", (v // 2 for v in doubled))
            last = max([p for p in range(len(doubled) - CHECK) if abs(doubled[p]) >= 2 * KEY_LOUD] or [0])
            # ("Heard to its end": until it has faded under ENDED_DB, where quiet() takes a sound
            # for ended.)
            audible = Loudness(mono).silence_after(last + CHECK)
            while audible > FRAME and Loudness(mono).level(audible - FRAME) <= ENDED_DB:
                audible -= MS
            self.audible.append(audible)
            if cue != RESAMPLED_CUE:
                for p in range(len(doubled) - CHECK):
                    if abs(doubled[p]) >= 2 * KEY_LOUD:
                        self.index.setdefault(self.key(doubled[p:p + 3], 2), []).append((cue, p))

    @staticmethod
    def key(values, scale=1):
        return tuple((v // scale) >> KEY_SHIFT for v in values)

    def place(self, samples, i):
        """(cue, place in its wave) of the recording's sample i, or None."""
        for cue, p in self.index.get(self.key(samples[i:i + 3]), ()):
            wave_ = self.doubled[cue - 1]
            if all(abs(2 * samples[i + k] - wave_[p + k]) <= 1 for k in range(CHECK)):
                return cue, p
        return None


# -- what was heard ----------------------------------------------------------------------------
class Loudness:
    """Loudness of any stretch of samples, from running sums of squares; with `splice`, the runs of
    zeros that break off loud sound (the server's dropouts) taken out."""

    def __init__(self, samples, splice=False):
        if splice:
            samples = self._without_dropouts(samples)
        self.n = len(samples)
        self.power = list(itertools.accumulate((v * v for v in samples), initial=0))

    @staticmethod
    def _without_dropouts(samples):
        kept = array.array("h")
        at = i = 0
        while i < len(samples):
            if samples[i] != 0:
                i += 1
                continue
            end = i
            while end < len(samples) and samples[end] == 0:
                end += 1
            before = samples[max(0, i - MS):i]
            if end - i >= MS and before and db(sum(v * v for v in before) / len(before)) > ENDED_DB:
                kept.extend(samples[at:i])
                at = end
            i = end
        kept.extend(samples[at:])
        return kept

    def level(self, at, length=FRAME):
        """dB of the samples [at, at + length)."""
        if at < 0 or at + length > self.n:
            return -120.0
        return db((self.power[at + length] - self.power[at]) / length)

    def next_sound(self, at, threshold=SILENT_DB):
        """The first sample from `at` on where 1 ms is louder than the threshold, or None."""
        while at + MS <= self.n:
            if self.level(at, MS) > threshold:
                return at
            at += MS
        return None

    def silence_after(self, at, samples=None, limit=None, span=5):
        """The first sample from `at` on (before `limit`) where `span` ms are silent (a low note's
        single millisecond can be quieter than the note); with the samples given, a dropout (zeros
        that break off sound, and sound again soon) is no silence."""
        limit = self.n if limit is None else min(limit, self.n)
        while True:
            while at + MS <= limit and self.level(at, min(span * MS, self.n - at)) > SILENT_DB:
                at += MS
            if samples is None or at + MS > limit:
                return min(at, limit)
            zero = at
            while zero < limit and samples[zero] != 0:
                zero += 1
            while zero > at and samples[zero - 1] == 0:
                zero -= 1
            before = self.level(zero - MS, MS) if zero >= MS else -120.0
            again = self.next_sound(zero)
            if again is None or again <= at or again >= limit or before <= SILENT_DB:
                return at
            # Loud sound broken off is a dropout if it goes on within a second; a faint one (a
            # fading end, where a dropout was seen too) within 300 ms.
            if again - zero > (RATE if before > ENDED_DB else 3 * RATE // 10):
                return at
            at = again

    def follows(self, at, envelope):
        """How many of the envelope's frames the samples from `at` on follow, from its second frame
        (the first is not played) to the second frame off it within three."""
        reached = 1
        off = []
        for j in range(1, len(envelope)):
            place = at + (j - 1) * FRAME
            if place + FRAME > self.n:
                break
            heard, expected = self.level(place), envelope[j]
            if abs(heard - expected) <= MATCH_DB or (heard < FLOOR_DB and expected < FLOOR_DB):
                reached = j + 1
            else:
                off = [k for k in off if k > j - 3] + [j]
                if len(off) >= 2:
                    break
        return reached


def by_envelope(samples, envelope):
    """How well a sound at the start of `samples` (its dropouts cut out) follows the envelope of the
    resampled cue: (share of its frames within RESAMPLED_DB of the wave's, frames of the wave heard),
    at the place where the share is highest."""
    loud = Loudness(samples, splice=True)
    at = loud.next_sound(0)
    if at is None:
        return 0.0, 0
    heard_end = loud.silence_after(at, span=10)
    best = (0.0, 0)
    # The wave fades in: its second frame may lie well before the first sound heard.
    for place in range(max(0, at - 12 * FRAME), at + FRAME + MS, 5):
        frames = [(loud.level(place + (j - 1) * FRAME), envelope[j]) for j in range(1, len(envelope))
                  if place + j * FRAME <= loud.n]
        if len(frames) < 10:
            continue
        close = sum(1 for heard, expected in frames
                    if abs(heard - expected) <= RESAMPLED_DB or (heard < FLOOR_DB and expected < FLOOR_DB))
        best = max(best, (close / (len(envelope) - 1), (heard_end - place) // FRAME + 1))
    return best


def heard(name, since=0.0):
    """The sounds of the recording from `since` on: (onset, cue or "?", ms heard, whole, dropouts)."""
    clock, skip, samples = load(name, since)
    waves = Waves()
    loud = Loudness(samples)
    found = []  # (sample, cue, place in the wave)
    i = 0
    while i + CHECK <= len(samples):
        if abs(samples[i]) >= KEY_LOUD:
            hit = waves.place(samples, i)
            if hit:
                found.append((i,) + hit)
        i += STEP
    # The places found, in order, make the sounds.
    sounds = []  # [first sample, last sample, cue, first place, last place, dropouts]
    for i, cue, p in found:
        if sounds:
            s = sounds[-1]
            same = cue == s[2] and s[4] - 2 * STEP <= p and i - s[1] < RATE
            if same:
                if abs((i - p) - (s[1] - s[4])) > STEP:
                    s[5] += 1
                s[1], s[4] = i, p
                continue
        sounds.append([i, i, cue, p, p, 0])
    result = []
    covered = []
    onsets = [first for first, *_ in sounds[1:]] + [len(samples)]
    for (first, last, cue, p0, p1, dropouts), next_onset in zip(sounds, onsets):
        # Heard from the sound before the first place found: the fade-in.
        onset = first
        while onset >= MS and first - onset < 10 * MS and loud.level(onset - MS, MS) > SILENT_DB:
            onset -= MS
        # After the last place found, the wave's quiet end: it was heard whole when the sound went
        # on for as long as the wave does, up to a silence, before the next one began.
        end = loud.silence_after(last + CHECK, samples, next_onset)
        whole = int(p1 + (end - last) >= waves.audible[cue - 1] - 5 * MS)
        result.append((onset, str(cue), (p1 + end - last - p0) * 1000 // RATE, whole, dropouts))
        # Its last faint milliseconds may come and go around the threshold.
        covered.append((onset, loud.silence_after(end, samples, next_onset, 10) if whole else end))
    # Sound that no place was found for: the resampled cue, or something else.
    # (Only what is loud: the faint ends of the cues found come and go around the threshold.)
    at = loud.next_sound(0, LOUD_DB)
    while at is not None:
        inside = [c for c in covered if c[0] - MS <= at < c[1]]
        if inside:
            at = loud.next_sound(inside[0][1], LOUD_DB)
            continue
        before = max([c[1] for c in covered if c[1] <= at] + [0, at - 15 * FRAME])
        after = min([c[0] for c in covered if c[0] > at] + [len(samples)])
        envelope_ = waves.envelopes[RESAMPLED_CUE - 1]
        share, frames = by_envelope(samples[before:after], envelope_)
        onset = loud.next_sound(before) or at
        end = max(loud.silence_after(at, samples, after, 10), at + MS)
        if share >= 0.75:
            # Heard to its end: up to where it fades under ENDED_DB, as the other cues.
            fading = max(j for j, level in enumerate(envelope_) if level > ENDED_DB)
            whole = int(frames >= fading)
            result.append((onset, str(RESAMPLED_CUE), frames * FRAME * 1000 // RATE, whole, 0))
        else:
            result.append((onset, "?", 0, 0, 0))
        covered.append((onset, end))
        at = loud.next_sound(end, LOUD_DB)
    result.sort()
    return [(clock.time(skip + onset), cue, ms, whole, dropouts) for onset, cue, ms, whole, dropouts in result]


def quiet(name, since, ms, cue=None):
    """A sound came after `since`, the recording has been silent for `ms` since its last sound, and
    (for a cue given) as long as the cue's wave has passed since its first sound: a dropout of the
    server is a silence in the middle of a cue."""
    clock, skip, samples = load(name, since)
    loud = Loudness(samples)
    first = loud.next_sound(max(0, clock.sample(since) - skip))
    if first is None:
        return False
    end = loud.n
    while end - MS >= first and loud.level(end - MS, MS) <= SILENT_DB:
        end -= MS
    length = 0
    if cue is not None:
        with wave.open(os.path.join(SOUNDS, f"{CUE_WAVES[cue - 1]}.wav")) as w:
            length = w.getnframes() * RATE // w.getframerate()
    return (loud.n - end) * 1000 / RATE >= ms and loud.n - first >= length


def playing(name, since, ms):
    clock, skip, samples = load(name, since)
    loud = Loudness(samples)
    first = loud.next_sound(max(0, clock.sample(since) - skip))
    return first is not None and (loud.n - first) * 1000 / RATE >= ms and loud.level(loud.n - MS, MS) > SILENT_DB


def main(argv):
    if len(argv) >= 2 and argv[0] == "record":
        record(argv[1])
        return 0
    if len(argv) >= 2 and argv[0] == "heard":
        for onset, cue, ms, whole, gaps in heard(argv[1], float(argv[2]) if len(argv) > 2 else 0.0):
            print(f"{onset:.3f} {cue} {ms} {whole} {gaps}")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
