// SPDX-License-Identifier: MIT
// The board's elements: made from the build's element table, updated when
// the module asks.
import {Event, kContract, kEnterKey, Kind} from './contract.js';
import {addEntry, entry, entryOf} from './entries.js';
import {prepareMeasure} from './measure.js';
import {ask, focusMoved, isAsked, tapped} from './practice.js';
import {push, textQueued} from './queue.js';
import {makeSpoken} from './spoken.js';

const kSvg = 'http://www.w3.org/2000/svg';

let boardShown;
export const shown = new Promise((resolve) => {
  boardShown = resolve;
});

function hex(rgb) {
  return '#' + rgb.toString(16).padStart(6, '0');
}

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
      // While the pupil composes with an input method, what the field shows
      // is not yet their text: none of it goes to the module, and the field
      // is not written (showFieldText) until the composition ends.
      node.addEventListener('compositionstart', () => {
        const e = entry(info.element, info.index);
        e.composing = true;
        e.beforeComposing = node.value;
      });
      node.addEventListener('compositionend', (event) => {
        const e = entry(info.element, info.index);
        e.composing = false;
        compositionEnded(e, event.data || '');
      });
      node.addEventListener('input', () => {
        if (!entry(info.element, info.index).composing) {
          pushText(info, node.value);
        }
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
    // A label over the big cells (a carry, an arrow) must not hide the digit
    // it stands on, even where a forced-colours mode would put a box of its
    // ground behind the text (fomiru.css).
    if (info.kind === Kind.Label) {
      node.classList.add('overlay');
    }
  }
  parent.appendChild(node);
  addEntry(info, node, control);
}

// A press on what takes no focus (the board's background, a label, a mark,
// the frame, a switched-off control) leaves the focus where it is, as in the
// window, where a press gives it only to a switched-on control of the
// board's focus order; the browser would give it to the body, and at a gate
// Enter would no longer press "次へ". It is the pointerdown's default that is
// prevented, not the mousedown's: Chromium, Firefox and WebKit all swallow a
// switched-off button's mouse events, not its pointer events, and move the
// focus all the same. The controls' own presses, and the selection of a
// field's text, are left alone.
function keepFocus(event) {
  const e = entryOf(event.target);
  if (isAsked(e)) {
    return;
  }
  if (!e || e.info.tabStop <= 0 || !e.control || e.control.disabled) {
    event.preventDefault();
  }
}

function pushText(info, text) {
  push({kind: Event.Text, element: info.element, index: info.index, text});
}

// The board's text into a field, but never while the pupil composes: a
// write then makes the browser start the composition again and put what
// was composed in a second time. The board's text is written once the
// composition ends (compositionEnded). Nor while a text the pupil typed in
// the field is still on its way to the module: the board's text is then
// older than what the field shows, and writing it would move the caret and
// lose a selection under the pupil's fingers; the module takes the newer
// text next, and the two agree again.
function showFieldText(e) {
  if (!e.composing && e.node.value !== e.text && !textQueued(e.info.element, e.info.index)) {
    e.node.value = e.text;
  }
}

// Once the composition has ended, what the field holds is the pupil's
// text, and goes to the module; unless the board wrote the field itself
// while the pupil composed ("クリア", a refused entry), which shows as a
// board's text other than the field's when the composition began with no
// text of the pupil's on its way to account for it. The board's text then
// stands with the committed text after it, as in the window, whose field
// takes the board's text under the composition and the committed text at
// its end.
function compositionEnded(e, committed) {
  const node = e.node;
  let text = node.value;
  if (e.text !== e.beforeComposing && !textQueued(e.info.element, e.info.index)) {
    text = e.text + committed;
    if (node.value !== text) {
      node.value = text;
    }
  }
  if (text !== e.text) {
    pushText(e.info, text);
  }
}

// All at once into the board, which stays hidden until the module has
// laid it out for the first time: nothing shows unplaced.
export function createAll() {
  const board = document.createDocumentFragment();
  const columns = kContract.columns;
  for (const row of kContract.elements) {
    const info = {};
    columns.forEach((column, i) => {
      info[column] = row[i];
    });
    create(info, board);
  }
  const form = document.getElementById('Form1');
  form.appendChild(board);
  form.addEventListener('pointerdown', keepFocus);
  form.addEventListener('click', tapped);
  makeSpoken();
  prepareMeasure();
}

export function update(element, index, state) {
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
        // Below, where the pupil's own text is kept.
        break;
      case Kind.Frame:
      case Kind.RadioButton:
        node.caption.textContent = state.text;
        break;
      default:
        break;
    }
  }
  // The flags come as 0 or 1.
  const checked = state.checked !== 0;
  const visible = state.visible !== 0;
  const enabled = state.enabled !== 0;
  if (e.info.kind === Kind.RadioButton && e.control.checked !== checked) {
    e.control.checked = checked;
  }
  if (e.info.kind === Kind.TextField) {
    showFieldText(e);
  }
  // As an attribute: an SVG element has no hidden property.
  if (node.hasAttribute('hidden') === visible) {
    node.toggleAttribute('hidden', !visible);
  }
  if (e.control && e.control.disabled === enabled) {
    e.control.disabled = !enabled;
  }
}

export function setTitle(text) {
  document.title = text;
}

export function setClientSize(width, height) {
  const form = document.getElementById('Form1');
  form.style.width = width + 'px';
  form.style.height = height + 'px';
  if (form.hidden) {
    form.hidden = false;
    // The first frame that shows the board, then the next task: the focus
    // asked for meanwhile, then the board counts as shown.
    requestAnimationFrame(() => setTimeout(() => {
                            painted = true;
                            // Unless the pupil has put it somewhere already.
                            if (focusAsked && (!document.activeElement || document.activeElement === document.body)) {
                              focusAsked.focus();
                            }
                            focusAsked = null;
                            boardShown();
                          }));
  }
}

// A focus given before the board's first frame makes the browser style and
// lay out the whole board there and then, ahead of that frame (on a slow
// Chromebook a quarter of the time to the first frame): it is given once
// the frame is painted, where it costs next to nothing.
let painted = false;
let focusAsked = null;

export function focus(element, index) {
  const e = entry(element, index);
  if (!e) {
    return;
  }
  const cell = !e.control && e.info.kind === Kind.Label;
  ask(cell ? e : null);
  const node = cell ? e.node : e.control;
  if (!node) {
    return;
  }
  if (!painted) {
    focusAsked = node;
  } else if (cell) {
    // The practice's asked cell moves with every answer: given once the
    // module has written all the answer changed, so that the browser lays
    // the board out once for both, not once for the focus and again for
    // the frame.
    if (!cellFocus) {
      queueMicrotask(giveCellFocus);
    }
    cellFocus = node;
  } else {
    cellFocus = null;
    node.focus();
    focusMoved();
  }
}

let cellFocus = null;

function giveCellFocus() {
  const node = cellFocus;
  cellFocus = null;
  if (node) {
    node.focus();
    focusMoved();
  }
}
