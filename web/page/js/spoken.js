// SPDX-License-Identifier: MIT
import {kContract, Kind} from './contract.js';
import {eachEntry, entry} from './entries.js';

// What assistive technology hears of an element, by its name (from the
// board's own tables): its name, description, whether it is read within
// the worksheet's lines instead of on its own, and whether its text is its
// value (the product).
const kSpoken = kContract.spoken;
// The elements read before the worksheet's lines and after them, by name.
const kReading = kContract.reading;

// What assistive technology is given: the window's names, descriptions
// and reading order. Names and descriptions come with the build; the
// worksheet is read as lines (the module hands over which elements make
// each, in the board's reading order), from a part of the page that is
// heard but not seen, while its cells and marks, which a reader would
// take one by one in the order they were made, are hidden from it.
const spoken = {
  lines: [],
  shown: null,
  cleared: null,
  product: null,
  told: '',
  scheduled: false,
  reading: null,
  announcer: null
};

function spokenOf(e) {
  return kSpoken[e.info.name] || {name: '', description: '', inLines: false, value: false};
}

export function makeSpoken() {
  const form = document.getElementById('Form1');
  const descriptions = document.createElement('div');
  descriptions.hidden = true;
  eachEntry((e) => giveSpoken(e, descriptions));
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
  // The hints over the fields are heard as the fields' descriptions.
  for (const name of kReading.hints) {
    byName(name).setAttribute('aria-hidden', 'true');
  }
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
  // more, and the label round both is no more than their box: exposed, it
  // would be one more thing named like the button.
  const target = e.info.kind === Kind.RadioButton ? e.control : node;
  if (e.info.kind === Kind.RadioButton) {
    node.setAttribute('role', 'none');
  }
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
export function setReading(flat) {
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

export function textSpoken(e) {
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
