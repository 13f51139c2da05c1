// SPDX-License-Identifier: MIT
//# allFunctionsCalledOnLoad
// (Chromium's compile hint: every function of this file is compiled with
// the script, off the main thread, rather than each on its first call, as
// nearly all of them run while the board is first built.)
// The page side of the program. It makes the board's elements from the
// build's element table, updates them when the module asks, and turns the
// pupil's presses, keys, edits and the viewport's size changes into events
// on a queue. Only the module takes them off the queue, from inside its own
// pumps: the page never calls into the module, which may be suspended in a
// pause at any moment.
'use strict';

const FomiruPage = (() => {
  // The board's element kinds, in the order of board/ElementDesign.h.
  const Kind = {Window: 0, Label: 1, TextField: 2, Button: 3, Frame: 4, RadioButton: 5, Line: 6, Dot: 7};
  // The event kinds of web/PageEvent.h.
  const Event = {Click: 1, Key: 2, Text: 3, Resize: 4};
  const kEnterKey = 13;
  const kFace = '"Fomiru Gothic", sans-serif';
  const kSvg = 'http://www.w3.org/2000/svg';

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
  const entries = [];
  let boardShown;
  const shown = new Promise((resolve) => {
    boardShown = resolve;
  });
  let canvas = null;
  let audio = null;

  function push(event) {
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
  function awaitEvent(timeoutMs) {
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

  function takeEvent() {
    return queue.shift() || null;
  }

  function entry(element, index) {
    return entries[element][index];
  }

  function hex(rgb) {
    return '#' + rgb.toString(16).padStart(6, '0');
  }

  function fontOf(points, bold) {
    return (bold ? 'bold ' : '') + points + 'pt ' + kFace;
  }

  // The board's elements, a row each (the columns are web/PageTable.cpp's),
  // written in by build_site.py from the board's own tables.
  const kElements = @ELEMENTS@;

  function create(info, board) {
    const parent = info.parentElement === 0 ? board : entry(info.parentElement, 0).node;
    let node;
    let control = null;
    switch (info.kind) {
      case Kind.Label:
        node = document.createElement('div');
        node.className = info.alignLeft ? 'label left' : 'label';
        if (info.opaque) {
          node.style.backgroundColor = hex(info.backColour);
        }
        break;
      case Kind.TextField:
        node = document.createElement('input');
        node.className = 'field';
        node.type = 'text';
        node.inputMode = 'decimal';
        node.autocomplete = 'off';
        node.spellcheck = false;
        node.maxLength = 32767;
        node.setAttribute('autocapitalize', 'off');
        node.setAttribute('autocorrect', 'off');
        control = node;
        node.addEventListener('keydown', (event) => {
          if (event.isComposing) {
            return;
          }
          if (event.key === 'Enter') {
            push({kind: Event.Key, element: info.element, index: info.index, code: kEnterKey});
          } else if (event.key.length === 1 || (event.key.length === 2 && event.key.codePointAt(0) > 0xffff)) {
            push({kind: Event.Key, element: info.element, index: info.index, code: event.key.charCodeAt(0)});
          }
        });
        node.addEventListener('input', () => {
          push({kind: Event.Text, element: info.element, index: info.index, text: node.value});
        });
        break;
      case Kind.Button:
        node = document.createElement('button');
        node.type = 'button';
        node.className = 'button';
        node.style.backgroundColor = hex(info.backColour);
        control = node;
        node.addEventListener('click', () => push({kind: Event.Click, element: info.element, index: info.index}));
        break;
      case Kind.Frame: {
        node = document.createElement('div');
        node.className = 'frame';
        node.setAttribute('role', 'group');
        node.style.backgroundColor = hex(info.backColour);
        const caption = document.createElement('span');
        caption.className = 'caption';
        caption.style.backgroundColor = hex(info.backColour);
        if (info.bold) {
          caption.style.fontWeight = 'bold';
        }
        node.appendChild(caption);
        node.caption = caption;
        break;
      }
      case Kind.RadioButton: {
        node = document.createElement('label');
        node.className = 'radio';
        node.style.backgroundColor = hex(info.backColour);
        control = document.createElement('input');
        control.type = 'radio';
        control.name = 'timing';
        const text = document.createElement('span');
        node.append(control, text);
        node.caption = text;
        control.addEventListener('click', () => push({kind: Event.Click, element: info.element, index: info.index}));
        break;
      }
      case Kind.Line: {
        node = document.createElementNS(kSvg, 'svg');
        node.setAttribute('class', 'line');
        node.setAttribute('aria-hidden', 'true');
        const line = document.createElementNS(kSvg, 'line');
        line.setAttribute('stroke', '#000');
        line.setAttribute('stroke-linecap', 'round');
        node.appendChild(line);
        node.line = line;
        break;
      }
      case Kind.Dot:
        node = document.createElement('div');
        node.className = 'dot';
        node.setAttribute('aria-hidden', 'true');
        break;
      default:
        return;
    }
    node.id = info.name;
    if (info.kind !== Kind.Line && info.kind !== Kind.Dot && info.kind !== Kind.Frame) {
      node.style.color = hex(info.foreColour);
    }
    if (info.bold) {
      node.style.fontWeight = 'bold';
    }
    if (control) {
      control.tabIndex = info.tabStop > 0 ? info.tabStop : -1;
    }
    if (info.layer > 0) {
      node.style.zIndex = String(info.layer);
    }
    parent.appendChild(node);
    entries[info.element] = entries[info.element] || [];
    entries[info.element][info.index] = {node, control, info, fontSize: 0, text: null};
  }

  // All at once into the board, which stays hidden until the module has
  // laid it out for the first time: nothing shows unplaced.
  function createAll() {
    const board = document.createDocumentFragment();
    for (const [element, index, name, kind, parentElement, foreColour, backColour, tabStop, layer, flags] of kElements) {
      create({element, index, name, kind, parentElement, foreColour, backColour, tabStop, layer,
              bold: (flags & 1) !== 0, opaque: (flags & 2) !== 0, alignLeft: (flags & 4) !== 0,
              shrinkToFit: (flags & 8) !== 0}, board);
    }
    document.getElementById('Form1').appendChild(board);
    // The canvas texts are measured on, ready before the module asks.
    canvas = document.createElement('canvas').getContext('2d');
  }

  function update(element, index, state) {
    const e = entry(element, index);
    const node = e.node;
    if (e.info.kind === Kind.Line) {
      const width = Math.max(1, state.lineWidth);
      const margin = Math.floor(width / 2) + 1;
      const left = Math.min(state.x1, state.x2) - margin;
      const top = Math.min(state.y1, state.y2) - margin;
      const w = Math.abs(state.x2 - state.x1) + 2 * margin;
      const h = Math.abs(state.y2 - state.y1) + 2 * margin;
      node.style.left = left + 'px';
      node.style.top = top + 'px';
      node.style.width = w + 'px';
      node.style.height = h + 'px';
      node.setAttribute('viewBox', `0 0 ${w} ${h}`);
      node.line.setAttribute('x1', state.x1 - left);
      node.line.setAttribute('y1', state.y1 - top);
      node.line.setAttribute('x2', state.x2 - left);
      node.line.setAttribute('y2', state.y2 - top);
      node.line.setAttribute('stroke-width', width);
      // A rule along the pixel grid stays crisp; a slash is smoothed.
      node.line.setAttribute('shape-rendering',
                             state.x1 === state.x2 || state.y1 === state.y2 ? 'crispEdges' : 'geometricPrecision');
    } else {
      node.style.left = state.left + 'px';
      node.style.top = state.top + 'px';
      node.style.width = state.width + 'px';
      node.style.height = state.height + 'px';
    }
    let refit = false;
    if (state.fontSize !== 0 && state.fontSize !== e.fontSize) {
      e.fontSize = state.fontSize;
      node.style.fontSize = state.fontSize + 'pt';
      refit = true;
    }
    if (e.text !== state.text) {
      e.text = state.text;
      refit = true;
      switch (e.info.kind) {
        case Kind.Label:
        case Kind.Button:
          node.textContent = state.text;
          break;
        case Kind.TextField:
          if (node.value !== state.text) {
            node.value = state.text;
          }
          break;
        case Kind.Frame:
        case Kind.RadioButton:
          node.caption.textContent = state.text;
          break;
        default:
          break;
      }
    }
    if (e.info.kind === Kind.RadioButton && e.control.checked !== state.checked) {
      e.control.checked = state.checked;
    }
    if (e.info.kind === Kind.TextField && node.value !== state.text) {
      node.value = state.text;
    }
    // As an attribute: an SVG element has no hidden property.
    if (node.hasAttribute('hidden') === state.visible) {
      node.toggleAttribute('hidden', !state.visible);
    }
    if (e.control && e.control.disabled === state.enabled) {
      e.control.disabled = !state.enabled;
    }
    if (e.info.shrinkToFit && (refit || e.fittedWidth !== state.width)) {
      e.fittedWidth = state.width;
      fit(e, state);
    }
  }

  // A canvas's font and text cost a millisecond or so each time they change
  // in a face just loaded; the face never changes once the board is built,
  // so a text measured once at a size keeps its extent.
  // (The pupil's own texts in the fields come and go: the store is emptied
  // now and then rather than growing for the whole lesson.)
  const measured = new Map();
  const kMeasuredLimit = 256;
  let canvasFont = '';

  function measure(text, points, bold) {
    const font = fontOf(points, bold);
    const key = font + '\n' + text;
    let extent = measured.get(key);
    if (extent) {
      return extent;
    }
    if (!canvas) {
      canvas = document.createElement('canvas').getContext('2d');
    }
    if (canvasFont !== font) {
      canvas.font = font;
      canvasFont = font;
    }
    const metrics = canvas.measureText(text);
    // Whole pixels, rounded up, so the element never clips the last glyph.
    extent = {
      width: Math.ceil(metrics.width),
      height: Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent),
    };
    if (measured.size >= kMeasuredLimit) {
      measured.clear();
    }
    measured.set(key, extent);
    return extent;
  }

  // The face may have wider digits than the one the board was drawn for: a
  // text too wide for its box is set smaller until it fits, down to a floor
  // for texts far too long for any size.
  function fit(e, state) {
    const text = e.info.kind === Kind.TextField ? e.node.value : state.text;
    let room = state.width;
    if (e.info.kind === Kind.TextField) {
      room -= 2 * (1 + 2) + 2; // the border, the padding and the caret
    }
    let points = state.fontSize;
    const smallest = 0.3 * points;
    // An empty text fits any box: nothing to measure.
    for (let attempt = 0; attempt < 8 && room > 0 && text !== ''; ++attempt) {
      const needed = measure(text, points, e.info.bold).width;
      if (needed <= room || points <= smallest) {
        break;
      }
      points = Math.max(smallest, points * Math.min(0.99, room / needed));
    }
    e.node.style.fontSize = points + 'pt';
  }

  // A text into the module and back with its length, every UTF-16 unit
  // kept: UTF-8, and a lone surrogate (which a script may put in a field) as
  // the three bytes of its code unit, which no valid character has, so the
  // entry rules refuse it and it comes back as it went. Unlike emscripten's
  // own conversion nothing stops at U+0000 and no lone surrogate swallows
  // the character after it.
  function textBytes(text) {
    const bytes = new Uint8Array(text.length * 3);
    let n = 0;
    for (let i = 0; i < text.length; ++i) {
      let u = text.charCodeAt(i);
      if (u < 0x80) {
        bytes[n++] = u;
        continue;
      }
      if (u >= 0xd800 && u < 0xdc00 && i + 1 < text.length) {
        const low = text.charCodeAt(i + 1);
        if (low >= 0xdc00 && low < 0xe000) {
          u = 0x10000 + ((u - 0xd800) << 10) + (low - 0xdc00);
          ++i;
          bytes[n++] = 0xf0 | (u >> 18);
          bytes[n++] = 0x80 | ((u >> 12) & 63);
          bytes[n++] = 0x80 | ((u >> 6) & 63);
          bytes[n++] = 0x80 | (u & 63);
          continue;
        }
      }
      if (u < 0x800) {
        bytes[n++] = 0xc0 | (u >> 6);
      } else {
        bytes[n++] = 0xe0 | (u >> 12);
        bytes[n++] = 0x80 | ((u >> 6) & 63);
      }
      bytes[n++] = 0x80 | (u & 63);
    }
    return bytes.subarray(0, n);
  }

  function textOf(heap, at, length) {
    let text = '';
    const end = at + length;
    while (at < end) {
      const b = heap[at++];
      let u;
      if (b < 0x80) {
        u = b;
      } else if (b < 0xe0) {
        u = ((b & 31) << 6) | (heap[at++] & 63);
      } else if (b < 0xf0) {
        u = ((b & 15) << 12) | ((heap[at++] & 63) << 6) | (heap[at++] & 63);
      } else {
        u = ((b & 7) << 18) | ((heap[at++] & 63) << 12) | ((heap[at++] & 63) << 6) | (heap[at++] & 63);
        text += String.fromCharCode(0xd800 + ((u - 0x10000) >> 10), 0xdc00 + ((u - 0x10000) & 0x3ff));
        continue;
      }
      text += String.fromCharCode(u);
    }
    return text;
  }

  function setTitle(text) {
    document.title = text;
  }

  function setClientSize(width, height) {
    const form = document.getElementById('Form1');
    form.style.width = width + 'px';
    form.style.height = height + 'px';
    if (form.hidden) {
      form.hidden = false;
      // The first frame that shows the board, then the next task.
      requestAnimationFrame(() => setTimeout(boardShown));
    }
  }

  function viewportSize() {
    return {width: window.innerWidth, height: window.innerHeight};
  }

  function focus(element, index) {
    const e = entry(element, index);
    if (e && e.control) {
      e.control.focus();
    }
  }

  // A short tone; the audio context starts on the pupil's first gesture, as
  // browsers let sound start only from one.
  function startAudio() {
    if (!audio && window.AudioContext) {
      audio = new AudioContext();
    }
    if (audio && audio.state === 'suspended') {
      audio.resume();
    }
  }

  function beep() {
    beep.count = (beep.count || 0) + 1;
    if (!audio) {
      return;
    }
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.frequency.value = 880;
    gain.gain.value = 0.1;
    tone.connect(gain).connect(audio.destination);
    const now = audio.currentTime;
    tone.start(now);
    tone.stop(now + 0.1);
  }

  function showEnded() {
    const form = document.getElementById('Form1');
    // Nothing the pupil typed stays in the page.
    form.replaceChildren();
    form.hidden = true;
    const ended = document.getElementById('ended');
    ended.hidden = false;
    document.title = 'ふぉみる（終了）';
    document.getElementById('restart').focus();
  }

  // The deferred scripts run before DOMContentLoaded, this one before the
  // module's: only then is the face asked for, so that the module's code is
  // already being fetched and compiled while the browser looks through the
  // device's faces (a few milliseconds), and the face (a device's own, or
  // else the bundled one, fetched) loads while the elements are made, in a
  // task of their own that lets the module's compilation go on first. The
  // module builds the board once both are there.
  const parsed = document.readyState === 'complete' ? Promise.resolve()
    : new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, {once: true}));
  const ready = parsed.then(() => {
    const fonts = !document.fonts ? undefined
      : Promise.all([document.fonts.load('12pt ' + kFace, '0８ふぉみる'),
                     document.fonts.load('bold 12pt ' + kFace, '0８ふぉみる')]).catch(() => undefined);
    return new Promise((resolve) => {
      const later = new MessageChannel();
      later.port1.onmessage = () => {
        createAll();
        resolve(fonts);
      };
      later.port2.postMessage(null);
    });
  });

  function pageReady() {
    return ready;
  }

  window.addEventListener('resize', () => push({kind: Event.Resize, width: window.innerWidth, height: window.innerHeight}));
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
  // on with its own build, the next load is the new one.
  const loaded = new Promise((resolve) => window.addEventListener('load', resolve, {once: true}));
  Promise.all([loaded, shown]).then(() => {
    if ('serviceWorker' in navigator && document.querySelector('link[rel="manifest"]')) {
      navigator.serviceWorker.register('sw.js').then((registration) => {
        const takeOver = () => registration.waiting && registration.waiting.postMessage('take over');
        // One may be installing already, found by the check of this load.
        const watch = (worker) => worker &&
          worker.addEventListener('statechange', () => worker.state === 'installed' && takeOver());
        takeOver();
        watch(registration.installing);
        registration.addEventListener('updatefound', () => watch(registration.installing));
      }).catch(() => undefined);
    }
  });

  return {
    awaitEvent, takeEvent, update, measure, setTitle, setClientSize, viewportSize, focus, beep,
    showEnded, pageReady, textBytes, textOf, beeps: () => beep.count || 0,
  };
})();

var Module = {
  print: () => undefined,
  printErr: (text) => console.error(text),
};
