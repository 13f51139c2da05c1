// SPDX-License-Identifier: MIT
import {kContract, Kind} from './contract.js';
import {eachEntry} from './entries.js';

// What assistive technology hears of an element, by its name (from the
// board's own tables): its name, description, whether it is read within
// the worksheet's lines instead of on its own, and whether its text is its
// value (the product).
const kSpoken = kContract.spoken;
// The elements read before the worksheet's lines and after them, and the
// hints heard as the fields' descriptions instead, by name.
const kReading = kContract.reading;

// What assistive technology is given: the window's names, descriptions
// and reading order. Names and descriptions come with the build; the
// worksheet is read as lines (the module hands them over as the board says
// them, in the board's reading order), from a part of the page that is
// heard but not seen, while its cells and marks, which a reader would take
// one by one in the order they were made, are hidden from it. What the
// module tells is said in a polite live region.
const spoken = {
  // The lines handed over and not yet written.
  lines: null,
  reading: null,
  announcer: null,
  emptying: 0
};

// How long a told message stays in the live region. A reader takes it when
// the region changes (a busy one a few seconds late) and says it when it is
// done with what it is saying; left there, it would be read once more,
// stale, by a pupil walking through the page later.
const kToldForMs = 7000;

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

// The worksheet's lines as they are read, each ended by a line feed; the
// module hands them over whenever they have changed, and what one press or
// one pause changed is written once the module yields.
export function setReading(text) {
  if (spoken.lines === null) {
    queueMicrotask(writeReading);
  }
  spoken.lines = text;
}

function writeReading() {
  const text = spoken.lines;
  spoken.lines = null;
  if (!spoken.reading) {
    return;
  }
  // Only the lines that changed are written: a press changes a line or
  // two, and every line written is laid out again.
  const lines = text.split('\n').slice(0, -1);
  const nodes = spoken.reading.children;
  lines.forEach((line, i) => {
    if (i < nodes.length) {
      if (nodes[i].textContent !== line) {
        nodes[i].textContent = line;
      }
    } else {
      const node = document.createElement('div');
      node.textContent = line;
      spoken.reading.appendChild(node);
    }
  });
  while (nodes.length > lines.length) {
    nodes[nodes.length - 1].remove();
  }
}

// What the module tells: what has just appeared, or a message of its own.
export function tell(text) {
  if (!spoken.announcer) {
    return;
  }
  // A new node each time, so that the same words told twice are heard
  // twice. The module tells at most once a press or a pause, so the one
  // before it has been taken by then.
  const message = document.createElement('p');
  message.textContent = text;
  spoken.announcer.replaceChildren(message);
  clearTimeout(spoken.emptying);
  spoken.emptying = setTimeout(withdrawTold, kToldForMs);
}

// The worksheet told of is gone: what was told of it goes too.
export function withdrawTold() {
  clearTimeout(spoken.emptying);
  if (spoken.announcer) {
    spoken.announcer.replaceChildren();
  }
}
