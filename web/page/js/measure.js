// SPDX-License-Identifier: MIT
// Texts measured in the face the page actually loaded, for the board, which
// sizes a label to its text and shrinks a text to fit its box.
export const kFace = '"Fomiru Gothic", sans-serif';

let canvas = null;

function fontOf(points, bold) {
  return (bold ? 'bold ' : '') + points + 'pt ' + kFace;
}

// The canvas texts are measured on, ready before the module asks. One off
// the screen where the browser has it: a canvas element's measure first
// brings the whole document's style up to date, which, while the board is
// being built, is a style pass over every element for each text measured.
function makeCanvas() {
  return typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1).getContext('2d') :
                                                 document.createElement('canvas').getContext('2d');
}

export function prepareMeasure() {
  canvas = makeCanvas();
}

// A canvas's font and text cost a millisecond or so each time they change
// in a face just loaded; the face never changes once the board is built,
// so a text measured once at a size keeps its extent.
// (The pupil's own texts in the fields come and go: the store is emptied
// now and then rather than growing for the whole lesson.)
const measured = new Map();
const kMeasuredLimit = 256;
let canvasFont = '';

export function measure(text, points, bold) {
  const font = fontOf(points, bold);
  const key = font + '\n' + text;
  let extent = measured.get(key);
  if (extent) {
    return extent;
  }
  if (!canvas) {
    canvas = makeCanvas();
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
