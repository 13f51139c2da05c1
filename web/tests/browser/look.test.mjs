// SPDX-License-Identifier: MIT
// The page drawn as the window draws it, read from the page's own
// screenshots as the window's colour test reads the window: the focus mark
// wherever the program puts the focus (after a click, a tap or a key alike),
// and where it stays when a press lands on what takes no focus, a
// switched-off button with its face and a greyed caption, the radio
// captions at the design's weight and size, and the frame's caption inside
// its corner under the frame's line. In every engine: Chromium, Firefox
// and WebKit draw these marks, faces and inks alike to the pixel (a 3 px
// mark on a button, 2 px round a caption, a caption's ink 0 switched on and
// 112 switched off), so the tolerances are those of an antialiased edge in
// any one engine, none widened for another.
import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {allEngines, click, forEachEngine, openProgram, rowText, serve, settled, typeInto} from './harness.mjs';
import {near, screenshot} from './pixels.mjs';

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

// The window's design size: one CSS pixel to a pixel of the window.
const kViewport = {
  width: 837,
  height: 495
};
const kFocus = [0, 0, 160];
const kFrameLine = [128, 96, 64];

async function box(page, selector) {
  return page.$eval(selector, (node) => {
    const r = node.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
}

function rgb(hex) {
  return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

async function face(page, id) {
  const colour = await page.$eval(`[id="${id}"]`, (node) => getComputedStyle(node).backgroundColor);
  return colour.match(/\d+/g).slice(0, 3).map(Number);
}

// How many pixels of the focus colour follow each other from `from`, going
// `step` at a time: the mark's thickness where it crosses that line.
function run(picture, from, step, limit) {
  let longest = 0;
  let current = 0;
  for (let i = 0; i < limit; ++i) {
    const x = from.x + step.x * i;
    const y = from.y + step.y * i;
    current = near(picture.at(x, y), kFocus, 24) ? current + 1 : 0;
    longest = Math.max(longest, current);
  }
  return longest;
}

// The mark's thickness across each side of a box, from `outside` pixels
// out, in the middle of each side.
function markThickness(picture, b, outside) {
  const midX = Math.floor(b.left + b.width / 2);
  const midY = Math.floor(b.top + b.height / 2);
  const depth = outside + 8;
  return {
    left: run(picture, {x: b.left - outside, y: midY}, {x: 1, y: 0}, depth),
    right: run(picture, {x: b.left + b.width - 1 + outside, y: midY}, {x: -1, y: 0}, depth),
    top: run(picture, {x: midX, y: b.top - outside}, {x: 0, y: 1}, depth),
    bottom: run(picture, {x: midX, y: b.top + b.height - 1 + outside}, {x: 0, y: -1}, depth),
  };
}

async function checkButtonMark(page, how) {
  const id = await page.evaluate(() => document.activeElement.id);
  assert.match(id, /^Command\d$/, `after a ${how} the focus is on a button, not ${id}`);
  const picture = await screenshot(page);
  const b = await box(page, `[id="${id}"]`);
  const thickness = markThickness(picture, b, 0);
  for (const [side, px] of Object.entries(thickness)) {
    assert.ok(px >= 3, `after a ${how}, ${id}'s mark is ${px} px on the ${side}`);
  }
  // Inside the border, a pixel of face between: not on the border itself.
  const faceColour = await face(page, id);
  assert.ok(
      near(picture.at(b.left + 1, b.top + b.height / 2), faceColour, 12), `${id}: no face between border and mark`);
  // Only the focused button wears it.
  const other = id === 'Command2' ? 'Command3' : 'Command2';
  const otherThickness = markThickness(picture, await box(page, `[id="${other}"]`), 0);
  assert.deepEqual(Object.values(otherThickness), [0, 0, 0, 0], `${other} wears a mark without the focus`);
}

// Where a pupil may press at a gate and hit nothing that takes the focus,
// each a point worked out from an element's box: the window keeps the focus
// on "次へ" after a press on any of them. The labels take no pointer events,
// so a press on one lands on what is under it.
const middle = (b) => ({x: b.left + b.width / 2, y: b.top + b.height / 2});
const kTakesNoFocus = [
  {what: 'the board\'s background', id: 'Label1', at: (b) => ({x: b.left + 4, y: b.top + b.height + 40})},
  {what: 'the frame\'s background', id: 'Frame1', at: (b) => ({x: b.left + b.width - 4, y: b.top + b.height - 4})},
  {what: 'a digit of the worksheet', id: 'Label4(1)', at: middle},
  {what: 'the title', id: 'Label1', at: middle},
  {what: 'the product', id: 'Label3', at: middle},
  {what: 'the switched-off "小数点"', id: 'Command5', at: middle},
];

// In the page: what a press at (x, y) lands on, and whether that takes the
// focus.
const landsOn = (x, y) => {
  const node = document.elementFromPoint(x, y);
  return {name: node.id || node.localName, takesFocus: !!node.closest('input:enabled, button:enabled, .radio')};
};

// 88.88 × 0.888 gate by gate: the row each Enter on "次へ" writes, and its
// digits.
const kEachEnter = [
  ['Label7', 7, '71104'],
  ['Label9', 5, '71104'],
  ['Label13', 5, '71104'],
  ['Label11', 7, '7892544'],
];

forEachEngine(allEngines, (engine) => {
  describe('the focus mark', () => {
    const cases = [
      {
        how: 'click',
        async press(page) {
          await click(page, 'Command1');
        }
      },
      {
        how: 'key',
        async press(page) {
          await page.focus('[id="Command1"]');
          await page.keyboard.press('Enter');
        }
      },
      {
        how: 'tap',
        touch: true,
        async press(page) {
          await page.tap('[id="Command1"]');
        }
      },
    ];
    for (const c of cases) {
      it(`shows on the button the program moves the focus to after a ${c.how}`,
         {skip: c.touch && engine.lacks('touch')}, async () => {
           const page = await openProgram(engine, server.url, c.touch ? {...kViewport, hasTouch: true} : kViewport);
           await typeInto(page, 'Text1', '88.88');
           await typeInto(page, 'Text2', '0.888');
           await c.press(page);
           await settled(page);
           // "=" leaves the focus on "次へ" at the first gate.
           assert.equal(await page.evaluate(() => document.activeElement.id), 'Command4');
           await checkButtonMark(page, c.how);
           assert.deepEqual(await page.errors(), []);
           await page.close();
         });
    }

    for (const c of [{how: 'click'}, {how: 'tap', touch: true}]) {
      it(`stays on "次へ" after a ${c.how} at a gate on what takes no focus, and Enter goes on`,
         {skip: c.touch && engine.lacks('touch')}, async () => {
           const page = await openProgram(engine, server.url, c.touch ? {...kViewport, hasTouch: true} : kViewport);
           await typeInto(page, 'Text1', '88.88');
           await typeInto(page, 'Text2', '0.888');
           await click(page, 'Command1');
           for (const [row, count, digits] of kEachEnter) {
             assert.equal(await settled(page), 'gate');
             // Where the focus is after each press, put back on "次へ" where
             // it left, so that each press is judged on its own.
             const after = {};
             for (const target of kTakesNoFocus) {
               const {x, y} = target.at(await box(page, `[id="${target.id}"]`));
               const hit = await page.evaluate(landsOn, x, y);
               assert.ok(!hit.takesFocus, `${target.what} at (${x}, ${y}) is on ${hit.name}, which takes the focus`);
               await (c.touch ? page.tapAt(x, y) : page.clickAt(x, y));
               await settled(page);
               const focus = await page.evaluate(() => document.activeElement.id || document.activeElement.localName);
               after[`${target.what} (${hit.name})`] = focus;
               if (focus !== 'Command4') {
                 await page.focus('[id="Command4"]');
               }
             }
             assert.deepEqual(
                 after, Object.fromEntries(Object.keys(after).map((what) => [what, 'Command4'])),
                 `where the focus is after a ${c.how} at the gate before ${row} is written`);
             await checkButtonMark(page, `${c.how} on what takes no focus`);
             await page.keyboard.press('Enter');
             assert.equal(await settled(page), row === 'Label11' ? null : 'gate');
             assert.equal(await rowText(page, row, count), digits, `Enter on "次へ" writes ${row}`);
           }
           assert.deepEqual(await page.errors(), []);
           await page.close();
         });
    }

    // The presses that keep the focus where it is must not keep it from a
    // field, nor keep a field's text from being selected by the mouse.
    it('goes into a field at a gate where a drag selects its text', async () => {
      const page = await openProgram(engine, server.url, kViewport);
      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      await click(page, 'Command1');
      assert.equal(await settled(page), 'gate');
      const field = await box(page, '[id="Text1"]');
      const y = field.top + field.height / 2;
      await page.dragAt({x: field.left + 6, y}, {x: field.left + field.width - 6, y});
      await settled(page);
      assert.deepEqual(
          await page.$eval(
              '[id="Text1"]',
              (node) => [document.activeElement === node, node.value.slice(node.selectionStart, node.selectionEnd)]),
          [true, '88.88']);
      await page.close();
    });

    it('is 2 px round a radio button\'s caption', async () => {
      const page = await openProgram(engine, server.url, kViewport);
      await page.focus('[id="Option1(1)"] input');
      const picture = await screenshot(page);
      const caption = await box(page, '[id="Option1(1)"] span');
      for (const [side, px] of Object.entries(markThickness(picture, caption, 3))) {
        assert.ok(px >= 2 && px <= 3, `the caption's mark is ${px} px on the ${side}`);
      }
      await page.close();
    });
  });

  describe('the look of the board', () => {
    it('a switched-off button keeps its face and greys its caption', async () => {
      const page = await openProgram(engine, server.url, kViewport);
      const inside = (b) => ({left: b.left + 6, top: b.top + 6, width: b.width - 12, height: b.height - 12});
      const b = inside(await box(page, '[id="Command5"]'));
      const faceColour = await face(page, 'Command5');
      assert.equal(await page.$eval('[id="Command5"]', (node) => node.disabled), true);
      const off = await screenshot(page);
      await click(page, 'Option1(1)');
      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      await click(page, 'Command1');
      await settled(page);
      assert.equal(await page.$eval('[id="Command5"]', (node) => node.disabled), false);
      const on = await screenshot(page);
      for (const [state, picture] of [['off', off], ['on', on]]) {
        assert.ok(picture.share(b, faceColour) > 0.6, `switched ${state}, the face is not ${faceColour}`);
      }
      const grey = (c) => Math.round(0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]);
      const [onText, offText] = [on.darkest(b), off.darkest(b)];
      assert.ok(offText > onText + 40 && offText < grey(faceColour) - 20, `caption grey ${onText} on, ${offText} off`);
      await page.close();
    });

    it('radio captions in 12 pt regular, the frame\'s caption inside its corner', async () => {
      const page = await openProgram(engine, server.url, kViewport);
      for (const id of ['Option1(0)', 'Option1(1)']) {
        const style = await page.$eval(`[id="${id}"] span`, (node) => {
          const s = getComputedStyle(node);
          return {weight: s.fontWeight, size: s.fontSize};
        });
        assert.deepEqual(style, {weight: '400', size: '16px'}, id);
      }
      const picture = await screenshot(page);
      const frame = await box(page, '[id="Frame1"]');
      const caption = await box(page, '[id="Frame1"] .caption');
      // Under the frame's top line, which runs unbroken over it, and against
      // its left line.
      assert.ok(
          caption.top >= frame.top + 1 && caption.left >= frame.left + 1 && caption.left <= frame.left + 3,
          `caption at ${JSON.stringify(caption)} in a frame at ${JSON.stringify(frame)}`);
      const line = {left: frame.left + 2, top: frame.top, width: frame.width - 4, height: 1};
      assert.ok(picture.share(line, kFrameLine) > 0.95, 'the frame\'s top line is broken');
      const above = {left: caption.left, top: frame.top - 3, width: caption.width, height: 3};
      assert.ok(picture.share(above, rgb('#ffffc0')) > 0.95, 'the caption reaches above the frame');
      const ink = {left: caption.left, top: caption.top, width: caption.width, height: caption.height};
      assert.ok(picture.darkest(ink) < 80, 'no caption drawn');
      await page.close();
    });
  });
});
