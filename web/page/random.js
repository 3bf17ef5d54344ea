// The Windows C runtime's rand and srand (msvcrt), so that a game seeded alike draws the same numbers,
// and so plays the same computer moves, in the web page and in the Windows program.
export class MsvcrtRandom {
  #state = 1; // as after srand(1), the runtime's state before any srand

  seed(seed) {
    this.#state = seed >>> 0;
  }

  // state = state * 214013 + 2531011 (mod 2^32); the draw is bits 16 to 30 of the new state.
  next() {
    this.#state = (Math.imul(this.#state, 214013) + 2531011) >>> 0;
    return (this.#state >>> 16) & 0x7fff;
  }
}
