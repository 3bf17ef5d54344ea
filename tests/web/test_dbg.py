import time, os, shutil, numpy, cues, sound
def test_dbg(page, recorder):
    page.wake_audio()
    page.press("HUMAN"); page.press("PLUS"); page.right_click()
    t0 = time.time()
    for c in range(1, 13):
        t = time.time(); page.click_cell(c); recorder.wait_quiet(t, 3)
    clock, skip, samples = sound.load(recorder.name, t0)
    rec = numpy.asarray(samples, dtype=float)
    for cue in (3,):
        sc = cues.correlation(rec, cues.waves()[cue-1][:cues.HEAD])
        peaks = []
        for i in range(0, len(sc), 2000):
            if sc[i:i+2000].max() > 0.3: peaks.append((i + int(sc[i:i+2000].argmax()), round(float(sc[i:i+2000].max()), 3)))
        print("PEAKS", cue, peaks)
