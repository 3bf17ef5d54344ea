// The game's sound: the nine cues from the program's own wave files, and the beep, through one
// AudioContext. A cue starts at once and never holds the game up; a new cue cuts off the one still
// playing, as the Windows program's do. Nothing of it is made before it is needed: the cue files are
// fetched once the face is painted (load), and the AudioContext, whose making can hold the page up
// while the browser starts its audio service, at the player's first press or key (which resumes it:
// the browser's autoplay rule) or at the first sound, whichever comes first.
export class Sound {
  #urls;
  #files = null; // the cue files' bytes, once asked for
  #buffers = null; // the cues decoded, once there is a context
  #current = null;
  #latest = 0;

  // CUEURLS: the files of cues 1, 2, ... in order.
  constructor(cueUrls) {
    this.#urls = cueUrls;
    this.context = null;
    this.output = null; // every sound goes through here (a GainNode): a test can record it
    this.played = []; // the cues started, in order, and "beep"
  }

  // Fetches the cue files; settles when each has come or failed (a cue that cannot be loaded stays silent).
  load() {
    this.#files ??= this.#urls.map((url) => fetch(url).then((response) => response.arrayBuffer()).catch(() => null));
    return Promise.all(this.#files);
  }

  #open() {
    if (this.context) return this.context;
    this.context = new AudioContext();
    this.output = new GainNode(this.context);
    this.output.connect(this.context.destination);
    this.load();
    this.#buffers = this.#files.map((file) => file.then((data) => data && this.context.decodeAudioData(data)).catch(() => null));
    return this.context;
  }

  unlock() {
    const context = this.#open();
    if (context.state === 'suspended') context.resume();
  }

  async playCue(cue) {
    this.played.push(cue);
    const ticket = ++this.#latest;
    this.#open();
    const buffer = await this.#buffers[cue - 1];
    if (!buffer || ticket !== this.#latest) return; // a later cue came while this one was loading
    this.#current?.stop();
    const source = new AudioBufferSourceNode(this.context, { buffer });
    source.connect(this.output);
    source.start();
    this.#current = source;
  }

  // The system's default beep, said as a short tone.
  beep() {
    this.played.push('beep');
    const context = this.#open();
    const start = context.currentTime;
    const tone = new OscillatorNode(context, { type: 'sine', frequency: 880 });
    const envelope = new GainNode(context, { gain: 0 });
    envelope.gain.setValueAtTime(0.3, start);
    envelope.gain.setTargetAtTime(0, start + 0.12, 0.02);
    tone.connect(envelope).connect(this.output);
    tone.start(start);
    tone.stop(start + 0.25);
  }
}
