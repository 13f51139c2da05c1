// SPDX-License-Identifier: MIT
// A field's text crosses into the module whole, whatever it holds: set by a
// script (as an extension or an unusual paste would), the module keeps it
// without rewriting the field, and "=" judges exactly that text, as the
// desktop window does; and a pupil typing ahead of the module never has the
// field written back with the older texts it has yet to take.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {allEngines, click, focused, forEachEngine, openProgram, rowText, serve, settled, textOf, typeInto} from './harness.mjs';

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


                  // Every value the page writes into a field from now on.
                  function recordWrites(page, id) {
                    return page.$eval(`[id="${id}"]`, (node) => {
                      const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
                      window.fieldWrites = [];
                      Object.defineProperty(node, 'value', {
                        configurable: true,
                        get() {
                          return value.get.call(this);
                        },
                        set(text) {
                          window.fieldWrites.push(text);
                          value.set.call(this, text);
                        },
                      });
                    });
                  }

                  // The keys come faster than the module takes their texts
                  // (a slow device, or a pupil's quick fingers): the board's
                  // older texts must not be written back over what the
                  // pupil has typed since, which would move the caret and
                  // lose a selection.
                  it('typed ahead of the module, the field is never written back', async () => {
                    const page = await openProgram(engine, server.url);
                    for (const text of ['88.88', '１２．５', '1234567890']) {
                      await recordWrites(page, 'Text1');
                      await typeInto(page, 'Text1', text);
                      await settled(page);
                      assert.equal(await textOf(page, 'Text1'), text);
                      assert.deepEqual(await page.evaluate(() => window.fieldWrites), [], `typing ${text}`);
                    }
                    assert.deepEqual(await page.errors(), []);
                    await page.close();
                  });
                }));
