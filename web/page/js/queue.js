// SPDX-License-Identifier: MIT
// The pupil's presses, keys, edits and the viewport's size changes as events
// on a queue. Only the module takes them off it, from inside its own pumps:
// the page never calls into the module, which may be suspended in a pause
// at any moment.
import {Event} from './contract.js';
import {boardViewport} from './media.js';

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

// What the module is doing, as far as the page can tell: whether it waits
// for an event, inside how many handlers and with what deadline, the
// viewport size it last took, and whether it has ended.
const pumping = {
  waiting: false,
  depth: 0,
  timeoutMs: -1,
  viewport: null,
  ended: false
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
// a press. depth is how many handlers the wait is inside.
export function awaitEvent(timeoutMs, depth) {
  if (queue.length > 0) {
    return Promise.resolve();
  }
  Object.assign(pumping, {waiting: true, depth, timeoutMs});
  tellWaiters();
  return new Promise((resolve) => {
    let timer = 0;
    wake = () => {
      clearTimeout(timer);
      pumping.waiting = false;
      resolve();
    };
    if (timeoutMs >= 0) {
      timer = setTimeout(() => {
        wake = null;
        pumping.waiting = false;
        resolve();
      }, timeoutMs);
    }
  });
}

// Whether a text the pupil gave a field is still on its way to the module,
// which replaces the board's text of the field with it once it takes it.
export function textQueued(element, index) {
  return queue.some((event) => event.kind === Event.Text && event.element === element && event.index === index);
}

export function takeEvent() {
  const event = queue.shift() || null;
  if (event && event.kind === Event.Resize) {
    pumping.viewport = {width: event.width, height: event.height};
  }
  return event;
}

// The viewport as the module first lays the board out for it. Read before
// the board's elements are made (readViewport): read after, the browser
// would style and lay out every one of them on the spot to tell it. A
// change of the viewport after that comes to the module as a resize.
let firstViewport = null;

export function readViewport() {
  firstViewport = boardViewport();
}

export function viewportSize() {
  pumping.viewport = firstViewport || boardViewport();
  firstViewport = null;
  return pumping.viewport;
}

export function moduleEnded() {
  pumping.ended = true;
  tellWaiters();
}

// For the tests, which must know when what they did has been done: `taken`
// once the module has taken every event queued so far and waits for the
// next one, or has ended; `pause`, where it waits: null for the pupil's next
// press, 'gate' for "次へ", 'wait' for a timed pause, which ends by itself.
// The rest says why not, when it is not: whether the module waits, the
// events queued, and the viewport it last laid the board out for.
export function probe() {
  if (pumping.ended) {
    return {taken: true, pause: null, depth: 0, waiting: false, queued: 0, viewport: pumping.viewport};
  }
  return {
    taken: pumping.waiting && queue.length === 0,
    pause: pumping.depth === 0 ? null :
        pumping.timeoutMs < 0  ? 'gate' :
                                 'wait',
    depth: pumping.depth,
    waiting: pumping.waiting,
    queued: queue.length,
    viewport: pumping.viewport,
  };
}

// The tests waiting in whenTaken().
const waiters = [];

// For the tests: resolves to where the module waits (as probe() has it)
// once it has taken every event queued so far and waits for the next, a
// timed pause counting only when `anyPause`; or once it has ended.
export function whenTaken(anyPause) {
  return new Promise((resolve) => {
    waiters.push({anyPause, resolve});
    tellWaiters();
  });
}

function tellWaiters() {
  const now = probe();
  if (!now.taken) {
    return;
  }
  for (let i = waiters.length - 1; i >= 0; --i) {
    if (waiters[i].anyPause || now.pause !== 'wait') {
      waiters[i].resolve(now.pause);
      waiters.splice(i, 1);
    }
  }
}
