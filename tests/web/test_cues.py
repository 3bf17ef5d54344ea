"""cues.py on recordings made up of the cues' own waves and of tones that are no cue, whole and as a
loaded machine's sound server delivers them (a garbled onset, a dropout in the middle): every sound is
named, a sound that is no cue is "?" wherever it comes (never a crash of the reading), and the cues
around it are still told. No browser: the recordings are built here."""
import numpy
import pytest

import cues

SILENCE = 0.4  # seconds between two sounds: longer than any dropout the reading allows for


def tone(seconds=0.15, hertz=880, peak=9000):
    """A sine, as the page's beep sounds it: no cue's wave."""
    return peak * numpy.sin(2 * numpy.pi * hertz * numpy.arange(int(cues.RATE * seconds)) / cues.RATE)


def wave(cue):
    return cues.waves()[int(cue) - 1]


def garbled_onset(cue):
    """The cue with its first 10 ms replaced by noise, as a stream's first moments under load."""
    noise = numpy.random.default_rng(35).normal(0, 6000, cues.RATE // 100)
    return numpy.concatenate([noise, wave(cue)[cues.RATE // 100:]])


def dropout(cue, seconds=0.18):
    """The cue with a silence in its middle, the rest coming that much later."""
    w = wave(cue)
    return numpy.concatenate([w[:len(w) // 2], numpy.zeros(int(cues.RATE * seconds)), w[len(w) // 2:]])


def recording(*sounds):
    """The sounds ("?" a tone, "1".."9" that cue's wave, or samples) one after another, with silence
    around each."""
    gap = numpy.zeros(int(cues.RATE * SILENCE))
    parts = [gap]
    for sound in sounds:
        parts += [sound if not isinstance(sound, str) else tone() if sound == "?" else wave(sound), gap]
    return numpy.round(numpy.concatenate(parts)).astype(numpy.int16)


@pytest.mark.parametrize("sounds, heard", [
    (("?", "?"), "??"),  # a sound that is no cue after another: it was once read as the rest of a cue
    (("3", "?", "?"), "3??"),
    (("?", "4", "?", "1"), "?4?1"),
    ((garbled_onset("3"), "?", garbled_onset("6")), "3?6"),
    ((dropout("5"), dropout("8", 0.25), "?"), "58?"),
    ((numpy.concatenate([tone(), numpy.zeros(cues.RATE // 10), tone()]), "1"), "?1"),  # a beep broken by a dropout
])
def test_every_sound_is_named_and_a_sound_that_is_no_cue_is_a_question_mark(sounds, heard):
    found = cues.sounds_in(recording(*sounds))
    assert "".join(cue for _, cue, _ in found) == heard, f"heard {found}"
    assert all(whole for _, cue, whole in found if cue != "?"), f"a whole cue heard cut short: {found}"
