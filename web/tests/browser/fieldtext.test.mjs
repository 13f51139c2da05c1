// SPDX-License-Identifier: MIT
// A field's text crosses into the module whole, whatever it holds: set by a
// script (as an extension or an unusual paste would), the module keeps it
// without rewriting the field, and "=" judges exactly that text, as the
// desktop window does.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {allEngines, click, focused, forEachEngine, openProgram, rowText, serve, settled, textOf} from './harness.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

// As a script sets it: the value, then the input event an edit sends.
function setField(page, id, text) {
  return page.$eval(`[id="${id}"]`, (node, text) => {
    node.value = text;
    node.dispatchEvent(new Event('input', {bubbles: true}));
  }, text);
}

forEachEngine(
    allEngines, (engine) => describe('field texts', () => {
                  // [multiplicand, multiplier, the product shown, or null for a refusal]
                  const cases = [
                    ['12\u0000abc', '3', null],
                    ['12\u0000', '3', null],
                    ['\u00001', '3', null],
                    ['12', '3\u0000', null],
                    ['12\ud800', '3', null],
                    ['\udc0012', '3', null],
                    ['1\ud8002', '3', null],
                    ['12\ud83d\ude00', '3', null],
                    ['1'.repeat(100000), '3', null],
                    ['１２．５', '0.8', '10'],
                    ['12', '３', '36'],
                  ];
                  for (const [a, b, product] of cases) {
                    const name = JSON.stringify([a.length > 16 ? `${a.slice(0, 4)}...(${a.length})` : a, b]);
                    it(`${name} ${product === null ? 'is refused' : `gives ${product}`}, the fields kept as set`,
                       async () => {
                         const page = await openProgram(engine, server.url);
                         await click(page, 'Option1(1)');
                         await setField(page, 'Text1', a);
                         await setField(page, 'Text2', b);
                         await settled(page);
                         // The module took the texts without writing anything else back.
                         assert.equal(await textOf(page, 'Text1'), a);
                         assert.equal(await textOf(page, 'Text2'), b);
                         await click(page, 'Command1');
                         await settled(page);
                         if (product === null) {
                           assert.equal(await textOf(page, 'Text1'), '');
                           assert.equal(await textOf(page, 'Text2'), '');
                           assert.equal(await rowText(page, 'Label4', 4), '');
                           assert.equal(await textOf(page, 'Label3'), '');
                           assert.equal(await focused(page), 'Text1');
                         } else {
                           assert.equal(await textOf(page, 'Label3'), product);
                         }
                         assert.deepEqual(await page.errors(), []);
                         await page.close();
                       });
                  }
                }));
