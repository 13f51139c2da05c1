// SPDX-License-Identifier: MIT
// The page side of the program: what the module calls (its exports, the
// global FomiruPage of the bundle), and the page's start. It is made of the
// modules in js/, which the build bundles into one script (web/bundle.mjs):
// its elements (board.js, entries.js), the event queue (queue.js), what
// assistive technology hears (spoken.js), measuring texts (measure.js), the
// narrow screen and the print (media.js), the beep (sound.js) and texts as
// the module's bytes (text.js), over what the C++ side printed
// (contract.js).
import {createAll, focus, setClientSize, setTitle, shown, update} from './js/board.js';
import {Event, kContract} from './js/contract.js';
import {kFace, measure} from './js/measure.js';
import {boardViewport, fitNarrowTouchScreen, fitPrint} from './js/media.js';
import {placePracticeExtra, practiceAsk, practiceKeysOn, practiceMarks, practiceTexts} from './js/practice.js';
import {awaitEvent, moduleEnded, probe, push, readViewport, takeEvent, viewportSize, whenTaken} from './js/queue.js';
import {beep, startAudio} from './js/sound.js';
import {setReading, tell, withdrawTold} from './js/spoken.js';
import {textBytes, textOf} from './js/text.js';

// The program's name as its page calls it ("ふぉみる", "ふぉみる れんしゅう"),
// before the module captions the page.
const kName = document.title;

function showEnded() {
  moduleEnded();
  const form = document.getElementById('Form1');
  // Nothing the pupil typed stays in the page.
  form.replaceChildren();
  form.hidden = true;
  const ended = document.getElementById('ended');
  ended.hidden = false;
  document.title = `${kName}（終了）`;
  document.getElementById('restart').focus();
}

// The deferred scripts run before DOMContentLoaded, this one before the
// module's: only then is the face asked for, so that the module's code is
// already being fetched and compiled while the browser looks through the
// device's faces (a few milliseconds), and the face (a device's own, or
// else the bundled one, fetched) loads while the elements are made, in a
// task of their own that lets the module's compilation go on first. The
// module builds the board once both are there.
const parsed = document.readyState === 'complete' ?
    Promise.resolve() :
    new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, {once: true}));
const ready = parsed.then(() => {
  const fonts = !document.fonts ? undefined :
                                  Promise
                                      .all([
                                        document.fonts.load('12pt ' + kFace, '0８ふぉみる'),
                                        document.fonts.load('bold 12pt ' + kFace, '0８ふぉみる')
                                      ])
                                      .catch(() => undefined);
  return new Promise((resolve) => {
    const later = new MessageChannel();
    later.port1.onmessage = () => {
      readViewport();
      createAll();
      resolve(fonts);
    };
    later.port2.postMessage(null);
  });
});

function pageReady() {
  return ready;
}

// For the tests: how many times "=" beeped.
function beeps() {
  return beep.count || 0;
}

// The fit first, for it makes the viewport the board is laid out for. A
// turn of the screen may come before or after the resize it brings.
function viewportChanged() {
  fitNarrowTouchScreen();
  const {width, height} = boardViewport();
  push({kind: Event.Resize, width, height});
}
fitNarrowTouchScreen();
window.addEventListener('beforeprint', fitPrint);
window.addEventListener('resize', viewportChanged);
window.addEventListener('orientationchange', viewportChanged);
screen.orientation?.addEventListener('change', viewportChanged);
window.addEventListener('pointerdown', startAudio, true);
window.addEventListener('keydown', startAudio, true);
parsed.then(() => {
  document.getElementById('restart').addEventListener('click', () => location.reload());
});
// The site (not the one-file page, which has no manifest and no worker)
// keeps its files for offline use; registered once the page has loaded
// and the board has been painted, so that starting the worker and its
// downloads do not compete with the start. A worker of a newer build
// waits until a page has all its files, then takes over: this page goes
// on with its own build, the next load is the new one. The page looks for
// a newer build itself on every load, and again when it comes back online
// or into view, rather than leaving it to the browser's own schedule: a
// classroom device that keeps the program open gets a deployment on its
// next load.
const loaded = new Promise((resolve) => window.addEventListener('load', resolve, {once: true}));
Promise.all([loaded, shown]).then(() => {
  if ('serviceWorker' in navigator && document.querySelector('link[rel="manifest"]')) {
    navigator.serviceWorker.register('sw.js')
        .then((registration) => {
          const takeOver = () => registration.waiting && registration.waiting.postMessage('take over');
          // One may be installing already, found by the check of this load.
          const watch = (worker) =>
              worker && worker.addEventListener('statechange', () => worker.state === 'installed' && takeOver());
          const check = () => {
            if (registration.active && !registration.installing) {
              registration.update().catch(() => undefined);
            }
          };
          takeOver();
          watch(registration.installing);
          registration.addEventListener('updatefound', () => watch(registration.installing));
          check();
          window.addEventListener('online', check);
          document.addEventListener('visibilitychange', () => document.visibilityState === 'visible' && check());
        })
        .catch(() => undefined);
  }
});

export {
  kContract as contract,
  awaitEvent,
  takeEvent,
  update,
  measure,
  setReading,
  tell,
  withdrawTold,
  setTitle,
  setClientSize,
  viewportSize,
  focus,
  beep,
  showEnded,
  pageReady,
  textBytes,
  textOf,
  beeps,
  probe,
  whenTaken,
  practiceAsk,
  practiceMarks,
  practiceTexts,
  placePracticeExtra,
  practiceKeysOn,
};
