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
  // What the module and the page share, printed by the build from the C++
  // side (web/PageTable.cpp): the element kinds and event kinds by name,
  // the Enter key, the order of the values the module hands over, and the
  // element table.
  // Written in by build_site.py in place of the string, which keeps this
  // file JavaScript for the formatter and the linter.
  const kContract = '@CONTRACT@';
  const Kind = kContract.kinds;
  const Event = kContract.events;
  const kEnterKey = kContract.enterKey;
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

  // What assistive technology hears of an element, by its name (from the
  // board's own tables): its name, description, whether it is read within
  // the worksheet's lines instead of on its own, and whether its text is its
  // value (the product).
  const kSpoken = kContract.spoken;
  // The elements read before the worksheet's lines and after them, by name.
  const kReading = kContract.reading;
  // The client area's size as designed, in CSS pixels.
  const kDesign = kContract.design;

  function create(info, board) {
    const parent = info.parent === 0 ? board : entry(info.parent, 0).node;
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
        node.maxLength = kContract.fieldLengthLimit;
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
    const columns = kContract.columns;
    for (const row of kContract.elements) {
      const info = {};
      columns.forEach((column, i) => {
        info[column] = row[i];
      });
      create(info, board);
    }
    document.getElementById('Form1').appendChild(board);
    makeSpoken();
    // The canvas texts are measured on, ready before the module asks.
    canvas = document.createElement('canvas').getContext('2d');
  }

  function update(element, index, state) {
    const e = entry(element, index);
    const node = e.node;
    // Boxes in whole pixels; a line's box is the one it is drawn in, round
    // its end points.
    node.style.left = state.left + 'px';
    node.style.top = state.top + 'px';
    node.style.width = state.width + 'px';
    node.style.height = state.height + 'px';
    if (e.info.kind === Kind.Line) {
      node.setAttribute('viewBox', `0 0 ${state.width} ${state.height}`);
      node.line.setAttribute('x1', state.x1 - state.left);
      node.line.setAttribute('y1', state.y1 - state.top);
      node.line.setAttribute('x2', state.x2 - state.left);
      node.line.setAttribute('y2', state.y2 - state.top);
      node.line.setAttribute('stroke-width', state.lineWidth);
      // A rule along the pixel grid stays crisp; a slash is smoothed.
      node.line.setAttribute(
          'shape-rendering', state.x1 === state.x2 || state.y1 === state.y2 ? 'crispEdges' : 'geometricPrecision');
    }
    // The size the board shows the text at, shrunk to fit where it must.
    if (state.fontSize !== 0 && state.fontSize !== e.fontSize) {
      e.fontSize = state.fontSize;
      node.style.fontSize = state.fontSize + 'pt';
    }
    if (e.text !== state.text) {
      e.text = state.text;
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
      textSpoken(e);
    }
    // The flags come as 0 or 1.
    const checked = state.checked !== 0;
    const visible = state.visible !== 0;
    const enabled = state.enabled !== 0;
    if (e.info.kind === Kind.RadioButton && e.control.checked !== checked) {
      e.control.checked = checked;
    }
    if (e.info.kind === Kind.TextField && node.value !== state.text) {
      node.value = state.text;
    }
    // As an attribute: an SVG element has no hidden property.
    if (node.hasAttribute('hidden') === visible) {
      node.toggleAttribute('hidden', !visible);
    }
    if (e.control && e.control.disabled === enabled) {
      e.control.disabled = !enabled;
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

  // What assistive technology is given: the window's names, descriptions
  // and reading order. Names and descriptions come with the build; the
  // worksheet is read as lines (the module hands over which elements make
  // each, in the board's reading order), from a part of the page that is
  // heard but not seen, while its cells and marks, which a reader would
  // take one by one in the order they were made, are hidden from it.
  const spoken = {lines: [], shown: null, cleared: null, product: null, told: '', scheduled: false, reading: null,
                  announcer: null};

  function spokenOf(e) {
    return kSpoken[e.info.name] || {name: '', description: '', inLines: false, value: false};
  }

  function makeSpoken() {
    const form = document.getElementById('Form1');
    const descriptions = document.createElement('div');
    descriptions.hidden = true;
    for (const list of entries) {
      for (const e of list || []) {
        if (e) {
          giveSpoken(e, descriptions);
        }
      }
    }
    // In the order the window reads: the entry strip and the worksheet's
    // caption, its lines, the control column; the cells and marks, hidden
    // from assistive technology, after them. None of them overlaps another
    // that is not stacked above it, so the order they are painted in does
    // not show.
    spoken.reading = document.createElement('div');
    spoken.reading.className = 'spoken';
    spoken.reading.id = 'reading';
    const byName = (name) => document.getElementById(name);
    form.prepend(...kReading.before.map(byName), spoken.reading, ...kReading.after.map(byName));
    // Polite: what appears is told once the reader is done with what it
    // is saying.
    spoken.announcer = document.createElement('div');
    spoken.announcer.className = 'spoken';
    spoken.announcer.id = 'announcement';
    spoken.announcer.setAttribute('role', 'status');
    spoken.announcer.setAttribute('aria-live', 'polite');
    form.append(descriptions, spoken.announcer);
  }

  function giveSpoken(e, descriptions) {
    const texts = spokenOf(e);
    const node = e.node;
    if (texts.inLines) {
      node.setAttribute('aria-hidden', 'true');
      return;
    }
    // A radio button is named on its input; its caption then says nothing
    // more. A frame's caption is its name.
    const target = e.info.kind === Kind.RadioButton ? e.control : node;
    if (texts.name) {
      target.setAttribute('aria-label', texts.name);
      if (e.info.kind === Kind.Frame || e.info.kind === Kind.RadioButton) {
        node.caption.setAttribute('aria-hidden', 'true');
      } else if (e.info.kind === Kind.Label && !texts.value) {
        // A sign ("×") is read by its name.
        node.setAttribute('role', 'img');
      }
    }
    if (texts.value) {
      spoken.product = e;
      // Named for what it shows, the number itself as its value, as a
      // field that cannot be edited: the name stays while the number
      // changes.
      node.setAttribute('role', 'textbox');
      node.setAttribute('aria-readonly', 'true');
    }
    if (texts.description) {
      const description = document.createElement('span');
      description.id = e.info.name + '-description';
      description.textContent = texts.description;
      descriptions.appendChild(description);
      target.setAttribute('aria-describedby', description.id);
    }
  }

  // The lines as (element, index) pairs, -1 after each line.
  function setReading(flat) {
    const lines = [];
    let line = [];
    for (let i = 0; i < flat.length;) {
      if (flat[i] === -1) {
        lines.push(line);
        line = [];
        i += 1;
      } else {
        line.push(entry(flat[i], flat[i + 1]));
        i += 2;
      }
    }
    spoken.lines = lines;
    readAgain();
  }

  function textSpoken(e) {
    if (spokenOf(e).inLines || spokenOf(e).value) {
      readAgain();
    }
  }

  // Once the module yields: everything one press or one pause changed is
  // read, and told, as one.
  function readAgain() {
    if (!spoken.scheduled) {
      spoken.scheduled = true;
      queueMicrotask(read);
    }
  }

  // A digit as its text, anything else by its name; a row of carries is
  // said to be one once, before its digits.
  function lineText(line) {
    let head = '';
    const words = line.map((e) => {
      const texts = spokenOf(e);
      if (texts.name) {
        return texts.name;
      }
      head = texts.description || head;
      return e.text || '';
    });
    return (head ? [head, ...words] : words).join(' ');
  }

  function read() {
    spoken.scheduled = false;
    if (!spoken.reading) {
      return;
    }
    const texts = spoken.lines.map(lineText);
    const before = spoken.shown;
    if (!before || texts.length !== before.length || texts.some((text, i) => text !== before[i])) {
      spoken.reading.replaceChildren(...texts.map((text) => {
        const node = document.createElement('div');
        node.textContent = text;
        return node;
      }));
    }
    spoken.shown = texts;
    const counts = (lines) => lines.reduce((map, text) => map.set(text, (map.get(text) || 0) + 1), new Map());
    if (!before) {
      // The worksheet as it starts, cleared: what stays when it is cleared
      // (the sign, the rule) is never news.
      spoken.cleared = counts(texts);
      return;
    }
    const product = spoken.product ? spoken.product.text || '' : '';
    const told = [];
    if (product === '') {
      // Cleared or refused: nothing is told, and what was told of the
      // worksheet that is gone is not kept to be read.
      spoken.told = product;
      spoken.announcer.replaceChildren();
      return;
    }
    if (product !== spoken.told) {
      told.push(`${spokenOf(spoken.product).name} ${product}`);
      spoken.told = product;
    }
    // The lines that are new: the same partial row written again is new, a
    // line moved by a resize is not, nor one left of a worksheet cleared.
    // Of lines that read alike, the last ones are the new ones.
    const shown = counts(before);
    const seen = new Map();
    for (const text of texts) {
      const occurrence = seen.get(text) || 0;
      seen.set(text, occurrence + 1);
      if (occurrence >= Math.max(shown.get(text) || 0, spoken.cleared.get(text) || 0)) {
        told.push(text);
      }
    }
    if (told.length > 0) {
      // A new node each time, so that the same words told twice are heard
      // twice.
      const message = document.createElement('p');
      message.textContent = told.join('、');
      spoken.announcer.replaceChildren(message);
    }
  }

  function setTitle(text) {
    document.title = text;
  }

  // A touch screen narrower than the design (an iPad in portrait) gets the
  // board laid out at the design width, and the browser fits that to the
  // screen: the resize rule never runs narrower than the design there, where
  // "終了" would come over the product. A screen turned to be wide enough,
  // and every desktop browser, keep the device's width and the resize rule.
  function fitNarrowTouchScreen() {
    const meta = document.querySelector('meta[name="viewport"]');
    if (!meta || !window.matchMedia('(hover: none) and (pointer: coarse)').matches) {
      return;
    }
    const portrait = window.matchMedia('(orientation: portrait)').matches;
    const across = portrait ? Math.min(screen.width, screen.height) : Math.max(screen.width, screen.height);
    const content = across < kDesign.width ? `width=${kDesign.width}` : 'width=device-width, initial-scale=1';
    if (meta.content !== content) {
      meta.content = content;
    }
  }

  // Printed, the board is made small enough for one landscape A4 page
  // (fomiru.css's @page: 277 x 190 mm inside its margins, 1046 x 718 CSS
  // pixels), whatever size the screen gave it, an element the resize rule
  // put past the client area included; never larger than it is. Measured
  // only when printing starts, so that no resize waits for a layout.
  const kPrintArea = {width: 1040, height: 710};
  function fitPrint() {
    const form = document.getElementById('Form1');
    const width = Math.max(form.offsetWidth, form.scrollWidth);
    const height = Math.max(form.offsetHeight, form.scrollHeight);
    if (width > 0 && height > 0) {
      form.style.setProperty('--print-scale', String(Math.min(1, kPrintArea.width / width, kPrintArea.height / height)));
    }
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
        createAll();
        resolve(fonts);
      };
      later.port2.postMessage(null);
    });
  });

  function pageReady() {
    return ready;
  }

  fitNarrowTouchScreen();
  window.addEventListener('beforeprint', fitPrint);
  window.addEventListener('orientationchange', fitNarrowTouchScreen);
  window.addEventListener('resize', fitNarrowTouchScreen);
  window.addEventListener('resize', () => push({kind: Event.Resize, width: window.innerWidth, height: window.innerHeight}));
  window.addEventListener('pointerdown', startAudio, true);
  window.addEventListener('keydown', startAudio, true);
  parsed.then(() => {
    document.getElementById('restart').addEventListener('click', () => location.reload());
  });
  // The site (not the one-file page, which has no manifest and no worker)
  // keeps its files for offline use; registered once the page has loaded
  // and the board has been painted, so that starting the worker and its
  // downloads do not compete with the start.
  const loaded = new Promise((resolve) => window.addEventListener('load', resolve, {once: true}));
  Promise.all([loaded, shown]).then(() => {
    if ('serviceWorker' in navigator && document.querySelector('link[rel="manifest"]')) {
      navigator.serviceWorker.register('sw.js').catch(() => undefined);
    }
  });

  return {
    contract: kContract,
    awaitEvent,
    takeEvent,
    update,
    measure,
    setReading,
    setTitle,
    setClientSize,
    viewportSize,
    focus,
    beep,
    showEnded,
    pageReady,
    beeps: () => beep.count || 0,
  };
})();

var Module = {
  print: () => undefined,
  printErr: (text) => console.error(text),
};
