// SPDX-License-Identifier: MIT
// The page's checks catch what they claim: each fault below, planted in the
// page's sources on their way into the bundle, is reported by
// checkPage(), in a line that names the value that went wrong.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {checkPage} from './pageCheck.mjs';

// [what, file, the text replaced, by what, what the report must name]
const kFaults = [
  [
    'left and top swapped in the state', 'js/board.js',
    'node.style.left = state.left + \'px\';\n  node.style.top = state.top + \'px\';',
    'node.style.left = state.top + \'px\';\n  node.style.top = state.left + \'px\';',
    /\bleft: \d+, the layout tables say/
  ],
  ['a state value renamed', 'js/board.js', 'state.width', 'state.widht', /Label1 width: NaN/],
  [
    'kContract.fieldLengthLimit misspelt', 'js/board.js', 'kContract.fieldLengthLimit', 'kContract.fieldLenghtLimit',
    /kContract\.fieldLenghtLimit/
  ],
  ['kContract.enterKey misspelt', 'js/contract.js', 'kContract.enterKey', 'kContract.enterKy', /kContract\.enterKy/],
  ['an event value renamed', 'js/board.js', 'code: kEnterKey', 'keyCode: kEnterKey', /"keyCode"/],
  [
    'a FomiruPage member the glue calls missing', 'page.js', '  setTitle,\n', '  setTitle as setCaption,\n',
    /FomiruPage\.setTitle\b/
  ],
  [
    'JsMeasure\'s values read in the wrong order', 'js/measure.js', 'export function measure(text, points, bold)',
    'export function measure(text, bold, points)', /JsMeasure: /
  ],
  [
    'JsViewportSize\'s values read in the wrong order', 'js/media.js',
    '{width: window.innerWidth, height: window.innerHeight}', '{width: window.innerHeight, height: window.innerWidth}',
    /Form1 width at a viewport of 1280 x 800: /
  ],
  [
    'JsSetReading\'s lines split at the wrong character', 'js/spoken.js', 'text.split(\'\\n\')', 'text.split(\' \')',
    /JsSetReading: /
  ],
  [
    'JsTell\'s text kept out of the live region', 'js/spoken.js', 'spoken.announcer.replaceChildren(message)',
    'spoken.reading.append(message)', /told at the first gate/
  ],
];

describe('a fault planted in the page', {concurrency: true}, () => {
  for (const [what, file, from, to, named] of kFaults) {
    it(`${what} (${file}) is reported by name`, async () => {
      const wrong = await checkPage({replace: {[file]: [[from, to]]}});
      assert.ok(wrong.some((line) => named.test(line)), `nothing reported names ${named}:\n${wrong.join('\n')}`);
    });
  }
});
