// SPDX-License-Identifier: MIT
// The board's elements as the page made them, by element and index: each
// entry its DOM node, its control (the node the pupil operates, a radio
// button's input), its row of the element table and what it last showed.
const entries = [];
const byNode = new WeakMap();

export function addEntry(info, node, control) {
  entries[info.element] = entries[info.element] || [];
  entries[info.element][info.index] = {node, control, info, fontSize: 0, text: null};
  byNode.set(node, entries[info.element][info.index]);
}

export function entry(element, index) {
  return entries[element][index];
}

// The entry of the element that `node` is part of, or null for what is no
// element's (the board's background).
export function entryOf(node) {
  for (let n = node; n; n = n.parentNode) {
    const e = byNode.get(n);
    if (e) {
      return e;
    }
  }
  return null;
}

// Every element made, in the order of the table.
export function eachEntry(visit) {
  for (const list of entries) {
    for (const e of list || []) {
      if (e) {
        visit(e);
      }
    }
  }
}
