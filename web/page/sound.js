// The game's sound: the nine cues from the program's own wave files, and the beep, through one
// AudioContext. A cue starts at once and never holds the game up; a new cue cuts off the one still
// playing, as the Windows program's do. The context is resumed at the player's first press or key
// (the browser's autoplay rule), before the sound that the press starts.
export class Sound {
  #buffers;
  #current = null;
  #latest = 0;

  // CUEURLS: the files of cues 1, 2, ... in order.
  constructor(cueUrls) {
    this.context = new AudioContext();
    this.output = new GainNode(this.context); // every sound goes through here: a test can record it
    this.output.connect(this.context.destination);
    this.played = []; // the cues started, in order, and "beep"
    this.#buffers = cueUrls.map((url) => fetch(url)
      .then((response) => response.arrayBuffer())
      .then((data) => this.context.decodeAudioData(data))
      .catch(() => null)); // a cue that cannot be loaded stays silent
  }

  unlock() {
    if (this.context.state === 'suspended') this.context.resume();
  }

  async playCue(cue) {
    this.played.push(cue);
    const ticket = ++this.#latest;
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
    const start = this.context.currentTime;
    const tone = new OscillatorNode(this.context, { type: 'sine', frequency: 880 });
    const envelope = new GainNode(this.context, { gain: 0 });
    envelope.gain.setValueAtTime(0.3, start);
    envelope.gain.setTargetAtTime(0, start + 0.12, 0.02);
    tone.connect(envelope).connect(this.output);
    tone.start(start);
    tone.stop(start + 0.25);
  }
}
