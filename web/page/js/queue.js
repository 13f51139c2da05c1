// SPDX-License-Identifier: MIT
// The pupil's presses, keys, edits and the viewport's size changes as events
// on a queue. Only the module takes them off it, from inside its own pumps:
// the page never calls into the module, which may be suspended in a pause
// at any moment.
import {Event} from './contract.js';

const queue = [];
let wake = null;
// The module resumes in a task of its own, once the browser has finished
// dispatching the input event that queued: resumed in the middle of it, a
// focus it moves would take the rest of the key (Enter in a field would
// press the button it moved to).
const resumer = new MessageChannel();
resumer.port1.onmessage = () => {
  if (wake) {
    const resume = wake;
    wake = null;
    resume();
  }
};

export function push(event) {
  // Sizes in between are of no use: only the latest one is laid out.
  if (event.kind === Event.Resize && queue.length > 0 && queue[queue.length - 1].kind === Event.Resize) {
    queue[queue.length - 1] = event;
  } else {
    queue.push(event);
  }
  if (wake) {
    resumer.port2.postMessage(null);
  }
}

// Resolves once an event is queued or after timeoutMs (never, when it is
// negative): the module sleeps on this, with no timer while it waits for
// a press.
export function awaitEvent(timeoutMs) {
  if (queue.length > 0) {
    return Promise.resolve();
  }
  return new Promise((resolve) => {
    let timer = 0;
    wake = () => {
      clearTimeout(timer);
      resolve();
    };
    if (timeoutMs >= 0) {
      timer = setTimeout(() => {
        wake = null;
        resolve();
      }, timeoutMs);
    }
  });
}

export function takeEvent() {
  return queue.shift() || null;
}
