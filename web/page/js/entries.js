// SPDX-License-Identifier: MIT
// The board's elements as the page made them, by element and index: each
// entry its DOM node, its control (the node the pupil operates, a radio
// button's input), its row of the element table and what it last showed.
const entries = [];

export function addEntry(info, node, control) {
  entries[info.element] = entries[info.element] || [];
  entries[info.element][info.index] = {node, control, info, fontSize: 0, text: null};
}

export function entry(element, index) {
  return entries[element][index];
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
