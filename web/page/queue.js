// The page's input, handled one event at a time in the order it came, as a window's message queue
// does: while the game sleeps in the computer's pause, later clicks and keys wait their turn.
export class InputQueue {
  #tail = Promise.resolve();

  // ACTION may return a promise (an entry of the game that sleeps); the next waits for it.
  push(action) {
    this.#tail = this.#tail.then(action).catch((error) => console.error(error));
    return this.#tail;
  }
}
