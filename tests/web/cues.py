"""Which cues a recording of the page holds, told by their shape.

tools/drive/morvandel_drive/sound.py records the sink with a clock and tells Wine's cues apart sample by sample: they
reach the sink unchanged. Chromium resamples every wave to its audio rate and the sound server back
to the sink's, which leaves the samples close but not equal. So here a cue is found where the
recording follows the beginning of its wave: normalised correlation with the wave's first 20 ms of
sound of at least 0.9. A cue plays from its beginning, and a new cue cuts off the one playing, so the
beginnings found, in order, are the sounds; any other sound louder than -40 dB (the beep) is "?". When the server runs dry in the middle of a cue (a
dropout, see sound.py), the rest of the cue comes a little later and is still that cue.
"""
import os

import numpy
from morvandel_drive import sound

RATE = sound.RATE
HEAD = RATE * 20 // 1000  # samples of a wave's beginning that are looked for
MATCH = 0.9
APART = RATE // 50  # two beginnings of one cue closer than 20 ms are one
SLACK = RATE * 15 // 100  # how far the server's dropouts may move the rest of a cue (sound.py)
DROPOUT = RATE * 12 // 100  # the longest silence a dropout makes (sound.py saw up to 100 ms)
LOUD = 32768 * 10 ** (sound.LOUD_DB / 20)
QUIET = 32768 * 10 ** (sound.ENDED_DB / 20)

_waves = []


def waves():
    """The nine waves as the recording has them: mono, at its rate, from their first audible sample
    to their last."""
    if not _waves:
        for wave_id in sound.CUE_WAVES:
            doubled, rate = sound.wave_mono(os.path.join(sound.SOUNDS, f"{wave_id}.wav"))
            mono = numpy.asarray(doubled, dtype=float) / 2
            if rate != RATE:
                mono = numpy.interp(numpy.arange(0, len(mono), rate / RATE), numpy.arange(len(mono)), mono)
            audible = numpy.nonzero(numpy.abs(mono) > QUIET)[0]
            _waves.append(mono[audible[0]:audible[-1] + 1])
    return _waves


def sliding(values, length):
    """Sums of every `length` consecutive values."""
    total = numpy.concatenate([[0.0], numpy.cumsum(values)])
    return total[length:] - total[:-length]


def correlation(recording, head):
    """Normalised correlation of `head` with the recording at every place."""
    n = len(recording) + len(head)
    size = 1 << (n - 1).bit_length()
    products = numpy.fft.irfft(numpy.fft.rfft(recording, size) * numpy.conj(numpy.fft.rfft(head, size)), size)
    products = products[:len(recording) - len(head) + 1]
    energy = sliding(recording * recording, len(head)) * float(head @ head)
    return numpy.where(energy > 0, products / numpy.sqrt(numpy.maximum(energy, 1e-9)), 0.0)


def beginnings(recording):
    """(sample, cue) of every place where a cue's wave begins."""
    found = []
    for cue, wave in enumerate(waves(), 1):
        head = wave[:HEAD]
        if len(recording) <= len(head):
            continue
        score = correlation(recording, head)
        places = numpy.nonzero(score >= MATCH)[0]
        last = -APART
        for place in places:
            if place - last >= APART:
                # the best place of this run of matches
                run = score[place:place + APART]
                found.append((int(place + run.argmax()), cue))
            last = place
    found.sort()
    return [(place, cue) for k, (place, cue) in enumerate(found)
            if not (k and found[k - 1][1] == cue and place - found[k - 1][0] < APART)]


def heard_to_its_end(recording, wave):
    """Whether the recording, from a cue's beginning on, follows its wave to 90 % of its length (a
    dropout of the server may have moved that place by up to SLACK)."""
    end = int(0.9 * len(wave))
    tail = wave[max(0, end - HEAD):end]
    piece = recording[max(0, end - HEAD - SLACK):end + SLACK]
    return len(piece) > len(tail) and correlation(piece, tail).max() >= MATCH


def longest_silence(recording):
    """The longest run of samples quieter than a cue's faint end."""
    quiet = numpy.concatenate([[False], numpy.abs(recording) <= QUIET, [False]])
    edges = numpy.nonzero(numpy.diff(quiet.astype(int)))[0]
    return int((edges[1::2] - edges[0::2]).max()) if len(edges) else 0


def continues(recording, place, begun, cue):
    """Whether the recording at `place` is the wave of `cue`, begun at `begun`, going on (some waves
    repeat their beginning later on)."""
    wave = waves()[cue - 1]
    at = place - begun
    if longest_silence(recording[begun:place]) > DROPOUT:
        return False  # the cue had ended: a silence longer than any dropout came between
    part = wave[max(0, at - SLACK):at + SLACK + HEAD]
    piece = recording[place:place + HEAD]
    return len(part) > len(piece) == HEAD and correlation(part, piece).max() >= MATCH


def sounds_begun(recording, starts):
    """The sounds that the beginnings found make: (place, cue, whole). Cues that begin alike are
    found at one place together: the longest one heard to its end is the one that sounded (or the
    shortest, when none was). A beginning found where a cue of the sound before goes on is none."""
    groups = []  # [place, [cues]]
    for place, cue in starts:
        if groups and place - groups[-1][0] < APART:
            groups[-1][1].append(cue)
        elif not (groups and any(continues(recording, place, groups[-1][0], c) for c in groups[-1][1])):
            groups.append([place, [cue]])
    sounds = []
    for k, (place, candidates) in enumerate(groups):
        ends = groups[k + 1][0] if k + 1 < len(groups) else len(recording)
        ended = [c for c in candidates if heard_to_its_end(recording[place:ends], waves()[c - 1])]
        length = lambda c: len(waves()[c - 1])  # noqa: E731
        sounds.append((place, max(ended, key=length) if ended else min(candidates, key=length), int(bool(ended))))
    return sounds


def part_of(piece):
    """(cue, offset) of the wave that `piece` is a part of, from the wave's first 300 ms, or None."""
    best = (MATCH, None)
    for cue, wave in enumerate(waves(), 1):
        head = wave[:RATE * 3 // 10 + len(piece)]
        if len(head) > len(piece):
            score = correlation(head, piece)
            if score.max() >= best[0]:
                best = (score.max(), (cue, int(score.argmax())))
    return best[1]


def heard(name, since=0.0):
    """(onset, cue, whole) of every sound recorded since Unix time `since`: cue "1".."9", or "?" for a
    sound that is no cue; whole 1 when the cue sounded as long as its wave."""
    clock, skip, samples = sound.load(name, since)
    recording = numpy.asarray(samples, dtype=float)
    starts = beginnings(recording)
    sounds = [(place, str(cue), whole) for place, cue, whole in sounds_begun(recording, starts)]
    covered = numpy.zeros(len(recording), dtype=bool)
    for k, (place, cue, _) in enumerate(sounds):
        ends = sounds[k + 1][0] if k + 1 < len(sounds) else len(recording)
        covered[max(0, place - APART):min(ends, place + len(waves()[int(cue) - 1]) + SLACK)] = True
    # Loud sound that no beginning explains: a cue whose beginning the server dropped, or no cue.
    stray = numpy.nonzero((numpy.abs(recording) > LOUD) & ~covered)[0]
    last = -RATE
    for place in stray:
        if place - last > RATE // 10 and not covered[place]:
            piece = recording[place:place + HEAD]
            before = [(p, c) for p, c, _ in sounds if p < place][-1:]
            if before and continues(recording, place, before[0][0], int(before[0][1])):
                last = place  # the rest of the cue before, later than its length by the dropouts
                continue
            found = part_of(piece)
            if found:
                cue, offset = found
                begun = max(0, place - offset)
                sounds.append((begun, str(cue), int(heard_to_its_end(recording[begun:], waves()[cue - 1]))))
                covered[begun:begun + len(waves()[cue - 1]) + SLACK] = True
            else:
                sounds.append((int(place), "?", 0))
        last = place
    sounds.sort()
    return [(clock.time(skip + place), cue, whole) for place, cue, whole in sounds]
