// SPDX-License-Identifier: MIT
// The program in each engine, served over HTTP: the worksheet at every
// gate read from the page by element id, finished worksheets against exact
// products, refusals, presses inside a pause, the decimal-point lesson's
// arrows and their timing, and the keyboard-only path.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {allEngines, click, focused, forEachEngine, openProgram, rowText, serve, settled, textOf, typeInto, visible} from './harness.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});


// The worksheet as "row1|row2|row3|rule|sum": the three partial rows, the
// sum rule when shown, and the sum row.
async function worksheet(page) {
  const rule = (await visible(page, 'Line3')) ? 'rule' : '';
  return [
    await rowText(page, 'Label7', 7), await rowText(page, 'Label9', 5), await rowText(page, 'Label13', 5), rule,
    await rowText(page, 'Label11', 7)
  ].join('|');
}

// Types both factors and presses "="; resolves to where the run then waits
// (null once it has finished, 'gate' in the ordered mode).
async function enter(page, text1, text2) {
  await typeInto(page, 'Text1', text1);
  await typeInto(page, 'Text2', text2);
  await click(page, 'Command1');
  return settled(page);
}

// The product of two decimal texts, exactly: its digits without the point,
// and its decimal places.
function exactProduct(a, b) {
  const places = (text) => (text.includes('.') ? text.length - text.indexOf('.') - 1 : 0);
  const digits = BigInt(a.replace('.', '') || '0') * BigInt(b.replace('.', '') || '0');
  return {digits, places: places(a) + places(b)};
}

// How the product text reads: trailing zeros of the decimals and a trailing
// point dropped.
function productText({digits, places}) {
  let text = digits.toString().padStart(places + 1, '0');
  if (places > 0) {
    text = `${text.slice(0, -places)}.${text.slice(-places)}`.replace(/0+$/, '').replace(/\.$/, '');
  }
  return text;
}

forEachEngine(allEngines, (engine) => {
  describe('ordered mode', () => {
    const cases = [
      {
        a: '88.88',
        b: '0.888',
        gates: ['||||', '71104||||', '71104|71104|||', '71104|71104|71104|rule|'],
        finished: '71104|71104|71104|rule|7892544',
        product: '78.92544'
      },
      {a: '9.9', b: '9.9', gates: ['||||', '891||||', '891|891|||'], finished: '891|891||rule|9801', product: '98.01'},
    ];
    for (const c of cases) {
      it(`${c.a} x ${c.b} at each gate`, async () => {
        const page = await openProgram(engine, server.url);
        let pause = await enter(page, c.a, c.b);
        assert.equal(await textOf(page, 'Label3'), c.product);
        assert.equal(await rowText(page, 'Label4', 4), c.a.replace('.', '').padStart(4, '_').replace(/^_+/, ''));
        for (const gate of c.gates) {
          assert.equal(pause, 'gate');
          assert.equal(await worksheet(page), gate);
          assert.equal(await focused(page), 'Command4');
          await click(page, 'Command4');
          pause = await settled(page);
        }
        assert.equal(pause, null, 'the run has finished');
        assert.equal(await worksheet(page), c.finished);
        assert.equal(await focused(page), 'Command3');
        assert.equal(await page.$eval('[id="Command5"]', (node) => node.disabled), false);
        assert.deepEqual(await page.errors(), []);
        await page.close();
      });
    }
  });

  describe('all at once', () => {
    const cases = [
      ['88.88', '0.888'],
      ['9.9', '9.9'],
      ['12', '3'],
      ['1.25', '4'],
      ['0.125', '0.008'],
      ['.1234', '2'],
      ['9999', '999'],
      ['0.5', '0.2'],
      ['2', '.25'],
      ['1000', '100'],
      ['３．５', '２'],
      ['7', '0.1'],
    ];
    it('finished worksheets show the exact product', async () => {
      const page = await openProgram(engine, server.url);
      await click(page, 'Option1(1)');
      await settled(page);
      assert.equal(await visible(page, 'Command4'), false);
      for (const [a, b] of cases) {
        assert.equal(await enter(page, a, b), null, `${a} x ${b}: no gate all at once`);
        const narrow = (text) =>
            text.replace(/[０-９]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0)).replace('．', '.');
        const exact = exactProduct(narrow(a), narrow(b));
        const sum = await rowText(page, 'Label11', 7);
        const row = (sum === '' ? await rowText(page, 'Label7', 7) : sum).replace(/_/g, '');
        assert.equal(BigInt(row), exact.digits, `${a} x ${b}: ${row}`);
        assert.ok(row.length >= exact.places + 1, `${a} x ${b}: a ones place in ${row}`);
        assert.equal(await textOf(page, 'Label3'), productText(exact), `${a} x ${b}`);
        assert.equal(await visible(page, 'Shape10'), exact.places > 0, `${a} x ${b}: the product's point`);
        assert.equal(await focused(page), 'Command3');
        await click(page, 'Command3');
        await settled(page);
      }
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
  });

  describe('entry', () => {
    const refused = [['12345', '3'], ['.1234', '0.888'], ['2', '1.234'], ['abc', '2'], ['1e2', '1'], ['-.5', '1']];
    it('a refused pair clears the board and puts the focus in Text1', async () => {
      const page = await openProgram(engine, server.url);
      for (const [a, b] of refused) {
        await enter(page, a, b);
        assert.equal(await textOf(page, 'Text1'), '', `${a} x ${b}`);
        assert.equal(await textOf(page, 'Text2'), '', `${a} x ${b}`);
        assert.equal(await rowText(page, 'Label4', 4), '', `${a} x ${b}`);
        assert.equal(await focused(page), 'Text1', `${a} x ${b}`);
      }
      await page.close();
    });

    it('an empty field gets the focus back; every "=" beeps', async () => {
      const page = await openProgram(engine, server.url);
      await click(page, 'Command1');
      await settled(page);
      assert.equal(await focused(page), 'Text1');
      await typeInto(page, 'Text1', '3');
      await click(page, 'Command1');
      await settled(page);
      assert.equal(await focused(page), 'Text2');
      assert.equal(await page.evaluate(() => FomiruPage.beeps()), 2);
      assert.equal(await page.$eval('[id="Text1"]', (node) => node.inputMode), 'decimal');
      await page.close();
    });

    it('buttons react to a tap', {skip: engine.lacks('touch')}, async () => {
      const page = await openProgram(engine, server.url);
      await page.setViewport({width: 1000, height: 700, hasTouch: true, isMobile: false});
      await settled(page);
      await typeInto(page, 'Text1', '12');
      await typeInto(page, 'Text2', '3');
      await page.tap('[id="Option1(1)"] input');
      await page.tap('[id="Command1"]');
      await settled(page);
      assert.equal(await rowText(page, 'Label7', 7), '36');
      assert.equal(await textOf(page, 'Label3'), '36');
      await page.close();
    });
  });

  describe('inside a pause', () => {
    it('"クリア" at a gate empties the board and the paused run writes nothing more', async () => {
      const page = await openProgram(engine, server.url);
      await enter(page, '88.88', '0.888');
      await click(page, 'Command4');
      await settled(page);
      assert.equal(await worksheet(page), '71104||||');
      await click(page, 'Command3');
      await settled(page);
      assert.equal(await worksheet(page), '||||');
      assert.equal(await focused(page), 'Text1');
      await click(page, 'Command4');
      await click(page, 'Command4');
      await settled(page);
      assert.equal(await worksheet(page), '||||');
      assert.equal(await textOf(page, 'Label3'), '');
      await page.close();
    });

    it('"=" at a gate starts a new run that the old one leaves alone', async () => {
      const page = await openProgram(engine, server.url);
      await enter(page, '88.88', '0.888');
      await click(page, 'Command4');
      await settled(page);
      await enter(page, '9.9', '9.9');
      for (let i = 0; i < 3; ++i) {
        await click(page, 'Command4');
        await settled(page);
      }
      assert.equal(await worksheet(page), '891|891||rule|9801');
      assert.equal(await textOf(page, 'Label3'), '98.01');
      await click(page, 'Command4');
      await settled(page);
      assert.equal(await worksheet(page), '891|891||rule|9801');
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
  });

  describe('nested pauses', () => {
    it('"=" pressed again and again at a gate nests runs up to the bound, and they all unwind', async () => {
      const page = await openProgram(engine, server.url);
      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      // 40 presses in one go: 32 runs pause inside each other, the rest are
      // refused at the bound; the module's pause stack must hold them all.
      await page.$eval('[id="Command1"]', (button) => {
        for (let i = 0; i < 40; ++i) {
          button.click();
        }
      });
      await settled(page);
      assert.equal(await page.evaluate(() => FomiruPage.beeps()), 40);
      assert.equal(await worksheet(page), '||||');
      for (let gate = 0; gate < 4; ++gate) {
        await click(page, 'Command4');
        await settled(page);
      }
      // The innermost run finished; the outer ones found their worksheet
      // taken by a newer run and ended without touching it.
      assert.equal(await worksheet(page), '71104|71104|71104|rule|7892544');
      assert.equal(await focused(page), 'Command3');
      await click(page, 'Command3');
      await settled(page);
      assert.equal(await worksheet(page), '||||');
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
  });

  describe('decimal-point lesson', () => {
    it('shows the arrows one after another, 300 ms apart, 500 ms before the product', async () => {
      const page = await openProgram(engine, server.url);
      await click(page, 'Option1(1)');
      await enter(page, '88.88', '0.888');
      // Each arrow's first showing, timed from the press.
      await page.evaluate(() => {
        window.shown = [];
        const observer = new MutationObserver((records) => {
          for (const record of records) {
            const node = record.target;
            if (/^Label1[789]\(/.test(node.id) && !node.hasAttribute('hidden') &&
                !window.shown.some((s) => s.id === node.id)) {
              window.shown.push({id: node.id, at: performance.now() - window.pressed});
            }
          }
        });
        observer.observe(
            document.getElementById('Form1'), {attributes: true, subtree: true, attributeFilter: ['hidden']});
        document.getElementById('Command5').addEventListener('click', () => {
          window.pressed = performance.now();
        }, {capture: true});
        // A hidden page's timers may be slowed by the browser: said with a
        // failure.
        window.visibility = [document.visibilityState];
        document.addEventListener('visibilitychange', () => window.visibility.push(document.visibilityState));
      });
      await click(page, 'Command5');
      // The whole lesson, to its last pause.
      await settled(page);
      const {shown, visibility} = await page.evaluate(() => ({shown: window.shown, visibility: window.visibility}));
      assert.deepEqual(shown.map((s) => s.id), [
        'Label17(1)', 'Label17(0)', 'Label18(2)', 'Label18(1)', 'Label18(0)', 'Label19(0)', 'Label19(1)', 'Label19(2)',
        'Label19(3)', 'Label19(4)'
      ]);
      const expected = [300, 600, 900, 1200, 1500, 2300, 2600, 2900, 3200, 3500];
      shown.forEach((s, i) => {
        assert.ok(
            s.at >= expected[i] - 5 && s.at <= expected[i] + 250,
            `${s.id} at ${s.at} ms, due at ${expected[i]}; all: ${JSON.stringify(shown)}; the page: ${visibility}`);
      });
      await page.close();
    });
  });

  describe('keyboard only', () => {
    it('Enter moves through the fields to "=", Enter presses the buttons, Tab follows the focus order', async () => {
      const page = await openProgram(engine, server.url);
      await page.keyboard.type('9.9');
      await page.keyboard.press('Enter');
      await settled(page);
      assert.equal(await focused(page), 'Text2');
      await page.keyboard.type('9.9');
      await page.keyboard.press('Enter');
      await settled(page);
      assert.equal(await focused(page), 'Command1');
      await page.keyboard.press('Enter');
      await settled(page);
      for (let gate = 0; gate < 3; ++gate) {
        assert.equal(await focused(page), 'Command4');
        await page.keyboard.press(gate === 1 ? ' ' : 'Enter');
        await settled(page);
      }
      assert.equal(await worksheet(page), '891|891||rule|9801');
      assert.equal(await focused(page), 'Command3');
      await page.keyboard.press('Enter');
      await settled(page);
      assert.equal(await focused(page), 'Text1');
      assert.equal(await worksheet(page), '||||');
      // From Text1 the Tab key visits the controls in the desktop's order.
      const order = [];
      for (let i = 0; i < 4; ++i) {
        await page.keyboard.press('Tab');
        order.push(await focused(page));
      }
      assert.deepEqual(order, ['Command1', 'Command2', 'Text2', 'Command3']);
      await page.close();
    });
  });
});
