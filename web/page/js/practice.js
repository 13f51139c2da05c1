// SPDX-License-Identifier: MIT
// What fomiru れんしゅう shows beyond the board: the asked cell, which takes
// the focus and its keys, the marks of hints and wrong answers, and the
// verdict with the count of first tries under the product. The
// demonstration never asks a cell: none of this happens there.
import {Event, kContract, kEnterKey, Kind} from './contract.js';
import {eachEntry, entry, entryOf} from './entries.js';
import {push} from './queue.js';

// The asked cell's entry, or null.
let asked = null;

export function isAsked(e) {
  return e !== null && e === asked;
}

// The cell asked before while it still has the focus: focusable until the
// focus has moved on.
let left = null;

// While a cell is asked it has a tab index (after the controls), so that it
// takes the focus, and its keys go to the module; the cells of its row take
// taps, which while a point or a strike is asked choose that place.
export function ask(e) {
  if (asked === e) {
    return;
  }
  if (asked) {
    quiet(asked);
    // Made unfocusable while it has the focus, the cell would make the
    // browser move the focus away, and style and lay out the whole board
    // there and then, on every answer: it goes once the focus has moved
    // (focusMoved).
    if (document.activeElement === asked.node) {
      left = asked;
    } else {
      asked.node.removeAttribute('tabindex');
    }
  }
  asked = e;
  rowTaps(e ? e.info.element : null);
  if (e) {
    e.node.tabIndex = 0;
    if (!e.answers) {
      e.answers = true;
      e.node.addEventListener('keydown', (event) => answerKey(e, event));
    }
  }
}

// The focus has gone where the module asked.
export function focusMoved() {
  if (left && left !== asked) {
    left.node.removeAttribute('tabindex');
  }
  left = null;
}

// The element whose cells take taps: the asked cell's row.
let tappable = null;

function rowTaps(element) {
  if (tappable === element) {
    return;
  }
  eachEntry((cell) => {
    const info = cell.info;
    if (info.element === tappable || info.element === element) {
      cell.node.classList.toggle('answerable', info.element === element);
    }
  });
  tappable = element;
}

// A cell is read within the worksheet's lines; asked, it is a field of its
// own that a screen reader enters, named by what is asked in it (and a
// reader in its focus mode passes the arrow keys on).
function speak(e, text) {
  e.node.removeAttribute('aria-hidden');
  e.node.setAttribute('role', 'textbox');
  if (e.node.getAttribute('aria-label') !== text) {
    e.node.setAttribute('aria-label', text);
  }
}

function quiet(e) {
  e.node.removeAttribute('role');
  e.node.removeAttribute('aria-label');
  e.node.setAttribute('aria-hidden', 'true');
}

// What the module says is asked, once its focus has been given.
export function practiceAsk(element, index, text) {
  if (element < 0) {
    ask(null);
    return;
  }
  const e = entry(element, index);
  ask(e);
  speak(e, text);
}

// ← and → move the place chosen, as places are counted: leftwards.
const kMoves = {
  ArrowLeft: 1,
  ArrowRight: -1
};

function answerKey(e, event) {
  if (e !== asked || event.isComposing || event.ctrlKey || event.metaKey || event.altKey) {
    return;
  }
  const at = {element: e.info.element, index: e.info.index};
  let queued;
  if (event.key in kMoves) {
    queued = {kind: Event.Move, ...at, code: kMoves[event.key]};
  } else if (event.key === 'Enter') {
    queued = {kind: Event.Key, ...at, code: kEnterKey};
  } else if (event.key === 'Backspace') {
    queued = {kind: Event.Key, ...at, code: '\b'.charCodeAt(0)};
  } else if (event.key.length === 1) {
    // A digit, half- or full-width, or the space that confirms a place.
    queued = {kind: Event.Key, ...at, code: event.key.charCodeAt(0)};
  } else {
    return;
  }
  // Space would scroll the page.
  event.preventDefault();
  push(queued);
}

// A tap on a cell of the asked cell's row.
export function tapped(event) {
  const e = entryOf(event.target);
  if (asked && e && e.info.kind === Kind.Label && e.info.element === asked.info.element) {
    push({kind: Event.Click, element: e.info.element, index: e.info.index});
  }
}

const kMarkClasses = [null, 'wrong', 'hint'];
// The entries drawn as wrong or as hints, as last shown.
let marked = new Set();

function showMark(e, mark, digit) {
  const cls = kMarkClasses[mark];
  for (const name of ['wrong', 'hint']) {
    if (e.node.classList.contains(name) !== (name === cls)) {
      e.node.classList.toggle(name, name === cls);
    }
  }
  // The board holds only what is written: a wrong digit is shown in its
  // cell by the view, and the board's text comes back when it goes.
  if (e.info.kind === Kind.Label) {
    const text = digit ? String.fromCharCode(digit) : (e.text ?? '');
    if (e.node.textContent !== text) {
      e.node.textContent = text;
    }
  }
}

// Four numbers an element: element, index, mark (1 wrong, 2 hint) and the
// wrong digit's character code, or 0.
export function practiceMarks(marks) {
  const now = new Set();
  for (let i = 0; i < marks.length; i += 4) {
    const e = entry(marks[i], marks[i + 1]);
    now.add(e);
    showMark(e, marks[i + 2], marks[i + 3]);
  }
  for (const e of marked) {
    if (!now.has(e)) {
      showMark(e, 0, 0);
    }
  }
  marked = now;
}

// The extras, in the layout's order: the texts, the digit keys 0 to 9, the
// take-back key; made when the module first places them.
const extras = [];
let texts = null;
const {Texts: kTexts, DigitKey: kDigitKey} = kContract.practiceExtras;

const hex = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

function makeExtra(extra) {
  let node;
  if (extra.kind === kTexts) {
    node = document.createElement('div');
    node.id = 'PracticeTexts';
    node.className = 'label left practice-texts';
    texts = node;
  } else {
    // A key of the pad: a button in the board's look that never takes the
    // focus (its press is kept from it, keepFocus), so that the asked cell
    // keeps it and its mark while the pupil taps digits.
    node = document.createElement('button');
    node.type = 'button';
    node.className = 'button pad';
    node.tabIndex = -1;
    node.id = extra.kind === kDigitKey ? `PracticeKey${extra.text}` : 'PracticeTakeBack';
    node.textContent = extra.text;
    node.setAttribute('aria-label', extra.name);
    node.style.backgroundColor = hex(extra.backColour);
    const code = extra.kind === kDigitKey ? extra.text.charCodeAt(0) : '\b'.charCodeAt(0);
    node.addEventListener('click', () => pressed(code));
  }
  node.style.color = hex(extra.foreColour);
  // After the board: read after it, in the order of the table.
  const form = document.getElementById('Form1');
  form.insertBefore(node, document.getElementById('announcement'));
  return node;
}

// A key of the pad: what its key on the asked cell does. A screen reader's
// press may have given it the focus: the focus goes back to the asked cell,
// where the keyboard answers.
function pressed(code) {
  if (!asked) {
    return;
  }
  push({kind: Event.Key, element: asked.info.element, index: asked.info.index, code});
  if (document.activeElement !== asked.node) {
    asked.node.focus();
  }
}

export function placePracticeExtra(extra) {
  const node = extras[extra.extra] || (extras[extra.extra] = makeExtra(extra));
  node.style.left = extra.left + 'px';
  node.style.top = extra.top + 'px';
  node.style.width = extra.width + 'px';
  node.style.height = extra.height + 'px';
  node.style.fontSize = extra.fontSize + 'pt';
}

export function practiceTexts(text) {
  if (texts && texts.textContent !== text) {
    texts.textContent = text;
  }
}

// One flag an extra: whether the key does something now.
export function practiceKeysOn(on) {
  on.forEach((flag, i) => {
    const node = extras[i];
    if (node && node.tagName === 'BUTTON' && node.disabled === (flag !== 0)) {
      node.disabled = flag === 0;
    }
  });
}
