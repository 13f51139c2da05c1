// SPDX-License-Identifier: MIT
// The page on every viewport and medium a school has: every element
// reachable by scrolling where the viewport is smaller than the board
// (200 % and 400 % zoom, an on-screen keyboard taking 45 % of the height
// while a run waits at a gate), an iPad in portrait laying the board out at
// the design width (with a trackpad too) and keeping that fit through its
// on-screen keyboard and a turn to landscape and back, the worksheet printed
// alone on one landscape A4 page, which it fills however narrow the layout,
// with its points, rules and strokes (printed to PDF, looked at as pixels),
// and in a forced-colours mode, light and dark, the marks kept visible and
// every digit whole under the carries and arrows drawn over it, and
// fomiru れんしゅう's wrong digits and hints told from the ink.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {boardSize, buildWeb} from '../layout.mjs';

import {allEngines, click, forEachEngine, openProgram, serve, settled, typeInto} from './harness.mjs';
import {pdfPages, screenshot} from './pixels.mjs';

const kContract = JSON.parse(fs.readFileSync(path.join(buildWeb, 'web/page-contract.json'), 'utf8'));
// The printed page and the box the board is fitted to on it.
const kPrint = kContract.print;
// The labels the board draws over the big cells (a carry, an arrow): the
// element table's rows of a label with a layer.
const kOverlayLabels = (() => {
  const column = Object.fromEntries(kContract.columns.map((name, i) => [name, i]));
  return new Set(kContract.elements.filter((row) => row[column.kind] === kContract.kinds.Label && row[column.layer] > 0)
                     .map((row) => row[column.name].replace(/\(\d+\)$/, '')));
})();

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

async function run(page, a, b, {atOnce = true} = {}) {
  if (atOnce) {
    await click(page, 'Option1(1)');
  }
  await typeInto(page, 'Text1', a);
  await typeInto(page, 'Text2', b);
  await click(page, 'Command1');
  await settled(page);
}

async function resize(page, viewport) {
  await page.setViewport(viewport);
  await settled(page);
}

// Every element shown, scrolled to as a pupil would scroll: the elements
// that do not then lie whole inside the viewport (a line: what it draws,
// not the margin of its box, where WebKit may stop a scroll), or span it
// where they are larger than it (a rule at 400 %), or that only a box a
// pupil cannot scroll (the board, were it clipped) had to be scrolled for.
async function unreachable(page) {
  return page.evaluate(() => {
    const out = [];
    const form = document.getElementById('Form1');
    const seen = (box, drawn, start, end, size) => box[end] - box[start] > size ?
        box[start] <= 0.5 && box[end] >= size - 0.5 :
        drawn[start] >= -0.5 && drawn[end] <= size + 0.5;
    for (const node of form.querySelectorAll('[id]')) {
      if (node.closest('[hidden]') || node.closest('.spoken') || !/^[A-Z]/.test(node.id)) {
        continue;
      }
      node.scrollIntoView({block: 'nearest', inline: 'nearest'});
      const r = node.getBoundingClientRect();
      const drawn = (node.querySelector('line') ?? node).getBoundingClientRect();
      const view = document.documentElement;
      if (!seen(r, drawn, 'left', 'right', view.clientWidth) || !seen(r, drawn, 'top', 'bottom', view.clientHeight)) {
        out.push(`${node.id} at ${[r.left, r.top, r.right, r.bottom].map(Math.round)}`);
      } else if (form.scrollLeft !== 0 || form.scrollTop !== 0) {
        out.push(`${node.id} only within the board's own box`);
      }
      form.scrollLeft = 0;
      form.scrollTop = 0;
    }
    window.scrollTo(0, 0);
    return out;
  });
}

// The boxes of the elements shown, in CSS pixels of the board (from its
// top left corner), by id.
function boxes(page, selector) {
  return page.evaluate((selector) => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    return [...document.querySelectorAll(selector)].filter((node) => !node.closest('[hidden]')).map((node) => {
      const r = node.getBoundingClientRect();
      return {id: node.id, left: r.left - form.left, top: r.top - form.top, width: r.width, height: r.height};
    });
  }, selector);
}

// The marks of a worksheet that has every kind: 2.5 x 0.24 = 0.600 has both
// rules and strikes two zeros through, and the decimal-point lesson adds
// its arrows.
async function markedWorksheet(page) {
  await run(page, '2.5', '0.24');
  await click(page, 'Command5');
  // The whole lesson, its last arrow shown.
  await settled(page);
  const marks = await boxes(page, '.dot, .line, [id^="Label17("], [id^="Label18("], [id^="Label19("]');
  for (const kind of ['Shape', 'Line1', 'Line3', 'Line2', 'Label1']) {
    assert.ok(marks.some((b) => b.id.startsWith(kind)), `no ${kind} shown to look at`);
  }
  return marks;
}

// How far from `background` the most different pixel of a box is.
function contrast(picture, box, background) {
  let most = 0;
  for (let y = Math.floor(box.top); y < Math.ceil(box.top + box.height); ++y) {
    for (let x = Math.floor(box.left); x < Math.ceil(box.left + box.width); ++x) {
      const pixel = picture.at(x, y);
      most = Math.max(most, ...pixel.map((value, i) => Math.abs(value - background[i])));
    }
  }
  return most;
}

forEachEngine(allEngines, (engine) => {
  describe('a viewport smaller than the board', () => {
    const zooms = [
      {name: '200 % of 1366 x 768', viewport: {width: 683, height: 384, deviceScaleFactor: 2}},
      {name: '400 % of 1366 x 768', viewport: {width: 342, height: 192, deviceScaleFactor: 4}},
    ];
    for (const zoom of zooms) {
      it(`scrolls to every element at ${zoom.name}`, {skip: engine.tooNarrow(zoom.viewport.width)}, async () => {
        const page = await openProgram(engine, server.url, zoom.viewport);
        assert.deepEqual(await unreachable(page), [], 'at the start');
        await run(page, '88.88', '0.888');
        assert.deepEqual(await unreachable(page), [], 'with the finished worksheet');
        assert.deepEqual(await page.errors(), []);
        await page.close();
      });
    }

    it('scrolls to every element while a keyboard takes 45 % of the height at a gate, and not once it is gone',
       async () => {
         const full = {width: 1366, height: 768};
         const page = await openProgram(engine, server.url, full);
         await run(page, '88.88', '0.888', {atOnce: false});
         await click(page, 'Command4');
         await settled(page);
         await resize(page, {width: full.width, height: Math.round(full.height * 0.55)});
         assert.deepEqual(await unreachable(page), []);
         await resize(page, full);
         assert.deepEqual(await unreachable(page), []);
         assert.deepEqual(
             await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]),
             [full.width, full.height], 'the page still scrolls with the keyboard gone');
         // The run goes on where it waited.
         await click(page, 'Command4');
         await settled(page);
         assert.equal(await page.$eval('[id="Label9(0)"]', (node) => node.textContent), '4');
         assert.deepEqual(await page.errors(), []);
         await page.close();
       });
  });

  describe('an iPad in portrait', () => {
    const cases = [
      {name: 'a touch screen lays the board out at the design width', touch: true, width: 810, height: 1080, view: 837},
      {name: 'turned to landscape, it keeps its own width', touch: true, width: 1080, height: 810, view: 1080},
      {
        name: 'with a trackpad attached (hover and a fine pointer), it is laid out at the design width all the same',
        touch: true,
        trackpad: true,
        width: 810,
        height: 1080,
        view: 837
      },
      {name: 'a desktop window as narrow keeps the resize rule', touch: false, width: 810, height: 1080, view: 810},
    ];
    for (const c of cases) {
      it(c.name, {skip: c.touch && engine.lacks('mobile')}, async (t) => {
        const where = c.trackpad ? await engine.trackpadTablet() : engine;
        if (c.trackpad) {
          t.after(() => where.close());
        }
        const page = await openProgram(
            where, server.url, {width: c.width, height: c.height, isMobile: c.touch, hasTouch: c.touch && !c.trackpad});
        await run(page, '88.88', '0.888');
        const layout = await page.evaluate(() => ({
                                             form: document.getElementById('Form1').getBoundingClientRect().width,
                                             view: document.documentElement.clientWidth,
                                             window: window.innerWidth,
                                           }));
        // The board takes the viewport's width, to the whole pixel above, or
        // keeps its minimum: a desktop window's page then scrolls, its scroll
        // bars taken from its client area.
        assert.equal(c.touch ? layout.view : layout.window, c.view);
        const board = boardSize({width: c.view, height: c.height}).width;
        assert.ok(layout.form >= board && layout.form <= board + 1, `the board is ${layout.form} wide`);
        // At the design width or more, nothing covers the product.
        if (c.view >= 837) {
          const [end, product] =
              await boxes(page, '[id="Command2"], [id="Label3"]')
                  .then((found) => ['Command2', 'Label3'].map((id) => found.find((b) => b.id === id)));
          assert.ok(
              end.left >= product.left + product.width,
              `終了 at ${end.left} covers the product up to ${product.left + product.width}`);
          const fits = await page.$eval('[id="Label3"]', (node) => node.scrollWidth <= node.clientWidth);
          assert.ok(fits, 'the product is cut off');
        }
        assert.deepEqual(await page.errors(), []);
        await page.close();
      });
    }

    // The fit as the pupil sees it: the layout viewport's width, the
    // browser's scale, the board's size and its width on the screen, and the
    // buttons that lie beyond the part of the page the screen shows.
    const fit = (page) => page.evaluate(() => {
      const shown = window.visualViewport;
      const form = document.getElementById('Form1').getBoundingClientRect();
      const off =
          [...document.querySelectorAll('#Form1 .button')]
              .filter((node) => !node.closest('[hidden]'))
              .map((node) => ({node, r: node.getBoundingClientRect()}))
              .filter(
                  ({r}) => r.left < shown.offsetLeft - 0.5 || r.top < shown.offsetTop - 0.5 ||
                      r.right > shown.offsetLeft + shown.width + 0.5 || r.bottom > shown.offsetTop + shown.height + 0.5)
              .map(({node, r}) => `${node.textContent} at ${[r.left, r.top, r.right, r.bottom].map(Math.round)}`);
      return {
        view: document.documentElement.clientWidth,
        scale: Math.round(shown.scale * 1000) / 1000,
        board: [form.width, form.height],
        onScreen: Math.round(form.width * shown.scale),
        off,
      };
    });
    const upright = {width: 810, height: 1080, isMobile: true, hasTouch: true};
    const screen = {width: upright.width, height: upright.height};
    const journeys = [
      {
        name: 'an on-screen keyboard taking 45 % of the height and closing',
        steps: [{...upright, height: Math.round(upright.height * 0.55), screen}, {...upright, screen}],
      },
      {
        name: 'a turn to landscape and back',
        steps: [{...upright, width: 1080, height: 810, isLandscape: true}, upright]
      },
    ];
    for (const journey of journeys) {
      it(`keeps the board fitted to the screen through ${journey.name}, and ends as it started`,
         {skip: engine.lacks('mobile')}, async () => {
           const page = await openProgram(engine, server.url, upright);
           const start = await fit(page);
           for (const step of journey.steps) {
             await resize(page, step);
             const now = await fit(page);
             const across = step.screen?.width ?? step.width;
             const where = `at ${step.width} x ${step.height}`;
             assert.ok(
                 Math.abs(now.onScreen - across) <= 1,
                 `${where} the board is ${now.onScreen} px on a screen ${across} px wide`);
             assert.deepEqual(now.off, [], `${where} beyond the screen`);
           }
           assert.deepEqual(await fit(page), start, 'not fitted as at the start');
           assert.deepEqual(await page.errors(), []);
           await page.close();
         });
    }
  });

  describe('printed', () => {
    // A laptop's screen, and one zoomed to 200 %, where the board keeps its
    // minimum size, past the client area, and must print as large.
    for (const viewport of [{width: 1366, height: 768}, {width: 683, height: 384, deviceScaleFactor: 2}]) {
      it(`the worksheet alone, its points, rules and strokes, filling one landscape A4 page, from ${viewport.width} x ${
             viewport.height}`,
         {skip: engine.lacks('print')}, async () => {
           const page = await openProgram(engine, server.url, viewport);
           const marks = await markedWorksheet(page);
           const form = await page.$eval('#Form1', (node) => ({
                                                     width: Math.max(node.offsetWidth, node.scrollWidth),
                                                     height: Math.max(node.offsetHeight, node.scrollHeight)
                                                   }));
           const controls = await boxes(page, '.button, .frame');
           const printed = await boxes(page, '#Form1 > :not(.button):not(.frame):not(.spoken)');
           const faces = await page.evaluate(
               () => [...document.querySelectorAll('.button, .frame')].map(
                   (node) => getComputedStyle(node).backgroundColor.match(/\d+/g).slice(0, 3).map(Number)));
           // The face of the title "ふぉみる", the one face with sharp edges the
           // board prints.
           const [title] = await boxes(page, '[id="Label1"]');
           const titleFace = await page.$eval(
               '[id="Label1"]', (node) => getComputedStyle(node).backgroundColor.match(/\d+/g).slice(0, 3).map(Number));
           // As a browser prints with its default settings: no backgrounds.
           const pdf = await page.pdf({preferCSSPageSize: true, printBackground: false});
           const pictures = await pdfPages(pdf, 96);
           assert.equal(pictures.length, 1, `printed on ${pictures.length} pages`);
           const [sheet] = pictures;
           assert.ok(sheet.width > sheet.height, 'not landscape');
           // The printed page at 96 dpi, as the C++ side prints it.
           const pixels = (mm) => (96 * mm) / 25.4;
           assert.ok(
               Math.abs(sheet.width - pixels(kPrint.widthMm)) <= 2 &&
                   Math.abs(sheet.height - pixels(kPrint.heightMm)) <= 2,
               `${sheet.width} x ${sheet.height}`);
           // The board fills the page's box in one direction, made larger
           // or smaller to fit: its scale as printed, read off the title's
           // face, finely enough to tell a few pixels over the whole board.
           const fine = 4;
           const [detail] = await pdfPages(pdf, 96 * fine);
           const printedTitle = detail.extent(titleFace, 24);
           assert.ok(printedTitle, `the title's face ${titleFace} is not printed`);
           const printedScale = printedTitle.width / fine / title.width;
           const filled = {width: form.width * printedScale, height: form.height * printedScale};
           const within = (a, b) => Math.abs(a - b) <= 4;
           assert.ok(
               (within(filled.width, kPrint.width) || within(filled.height, kPrint.height)) &&
                   filled.width <= kPrint.width + 4 && filled.height <= kPrint.height + 4,
               `the board of ${form.width} x ${form.height} px prints at ${printedScale.toFixed(3)}, ${
                   Math.round(filled.width)} x ${Math.round(filled.height)} px of the page's ${kPrint.width} x ${
                   kPrint.height}`);
           const margin = pixels(kPrint.marginMm);
           const scale = Math.min(kPrint.width / form.width, kPrint.height / form.height);
           const onSheet = (b) => ({
             left: margin + b.left * scale,
             top: margin + b.top * scale,
             width: Math.max(1, b.width * scale),
             height: Math.max(1, b.height * scale)
           });
           const white = [255, 255, 255];
           for (const mark of marks) {
             const b = onSheet(mark);
             assert.ok(
                 b.left + b.width <= sheet.width - margin + 1 && b.top + b.height <= sheet.height - margin + 1,
                 `${mark.id} is off the page`);
             assert.ok(contrast(sheet, b, white) > 100, `${mark.id} is not printed`);
           }
           // Nothing of a control: neither its face nor, where no printed element
           // lies under it, its caption.
           const overlaps = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width &&
               a.top < b.top + b.height && b.top < a.top + a.height;
           controls.forEach((control, i) => {
             const b = onSheet(control);
             assert.ok(sheet.share(b, faces[i], 12) < 0.02, `${control.id}'s face ${faces[i]} is printed`);
             if (!printed.some((other) => overlaps(other, control))) {
               assert.ok(contrast(sheet, b, white) < 40, `${control.id} is printed`);
             }
           });
           // The margins are empty: nothing is cut off at the page's edge.
           for (const edge
                    of [{left: 0, top: 0, width: sheet.width, height: margin - 2},
                        {left: 0, top: sheet.height - margin + 2, width: sheet.width, height: margin - 3},
                        {left: 0, top: 0, width: margin - 2, height: sheet.height},
                        {left: sheet.width - margin + 2, top: 0, width: margin - 3, height: sheet.height}]) {
             assert.ok(contrast(sheet, edge, white) < 40, `something is printed in the margin ${JSON.stringify(edge)}`);
           }
           await page.close();
         });
    }
  });

  describe('forced colours', () => {
    it('keeps the points, rules, strokes and arrows visible', {skip: engine.lacks('forcedColours')}, async () => {
      const where = await engine.forcedColours();
      try {
        const page = await openProgram(where, server.url, {width: 1000, height: 700});
        assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'no forced colours');
        const marks = await markedWorksheet(page);
        const picture = await screenshot(page);
        const background = picture.at(2, picture.height - 2);
        for (const mark of marks) {
          assert.ok(contrast(picture, mark, background) > 100, `${mark.id} does not stand out from ${background}`);
        }
        assert.deepEqual(await page.errors(), []);
        await page.close();
      } finally {
        await where.close();
      }
    });

    // A mode may paint a box of its ground behind a text to keep it
    // readable; behind a carry or an arrow that box would cut away the
    // digit it stands over (a 0 under a carry read as "C", an 8 under an
    // arrow without its lower loop). Each overlay, shown, must add its own
    // ink and take none of the digits' away: compared with the same board
    // with the overlays hidden, pixel by pixel within each digit's box.
    for (const scheme of ['light', 'dark']) {
      it(`keeps every digit whole under the carries and the arrows, ${scheme}`, {skip: engine.lacks('forcedColours')},
         async () => {
           const where = await engine.forcedColours({scheme});
           try {
             const page = await openProgram(where, server.url, {width: 1000, height: 700});
             assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'no forced colours');
             await run(page, '88.88', '0.888');
             await click(page, 'Command5');
             await settled(page);
             const labels = (await boxes(page, '.label:not(:empty)'))
                                .map((b) => ({...b, overlay: kOverlayLabels.has(b.id.replace(/\(\d+\)$/, ''))}));
             const overlays = labels.filter((label) => label.overlay);
             const covers = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width &&
                 a.top < b.top + b.height && b.top < a.top + a.height;
             const digits = labels.filter((label) => !label.overlay && overlays.some((o) => covers(o, label)));
             assert.ok(overlays.length > 0 && digits.length > 0, 'no overlay over a digit to look at');
             const shown = await screenshot(page);
             const setHidden = (hidden) => page.evaluate((ids, hidden) => {
               for (const id of ids) {
                 document.getElementById(id).style.visibility = hidden ? 'hidden' : '';
               }
             }, overlays.map((o) => o.id), hidden);
             await setHidden(true);
             const bare = await screenshot(page);
             await setHidden(false);
             const background = shown.at(2, shown.height - 2);
             const ink = (picture, x, y) => picture.at(x, y).some((value, i) => Math.abs(value - background[i]) > 100);
             // The pixels that are ink in `more` and not in `less`, in a box.
             const gained = (more, less, b) => {
               let count = 0;
               for (let y = Math.ceil(b.top); y < Math.floor(b.top + b.height); ++y) {
                 for (let x = Math.ceil(b.left); x < Math.floor(b.left + b.width); ++x) {
                   count += ink(more, x, y) && !ink(less, x, y) ? 1 : 0;
                 }
               }
               return count;
             };
             const faults = [];
             for (const overlay of overlays) {
               if (gained(shown, bare, overlay) < 10) {
                 faults.push(`${overlay.id} shows no ink of its own`);
               }
             }
             for (const digit of digits) {
               const lost = gained(bare, shown, digit);
               if (lost > 3) {
                 const over = overlays.filter((o) => covers(o, digit)).map((o) => o.id).join(', ');
                 faults.push(`${digit.id} loses ${lost} px of ink under ${over}`);
               }
             }
             assert.deepEqual(faults, [], `on a ground of ${background}`);
             assert.deepEqual(await page.errors(), []);
             await page.close();
           } finally {
             await where.close();
           }
         });
    }

    // fomiru れんしゅう's marks: a mode keeps one text colour, so a wrong
    // digit and a hint are underlined (wavy, dotted), ink no digit in the
    // worksheet's ink has.
    it('tells a wrong digit and a hint from the ink in fomiru れんしゅう', {skip: engine.lacks('forcedColours')},
       async () => {
         const where = await engine.forcedColours();
         try {
           const page = await openProgram(where, new URL('practice.html', server.url).href, {width: 1000, height: 700});
           await typeInto(page, 'Text1', '12');
           await typeInto(page, 'Text2', '3');
           await click(page, 'Command1');
           await settled(page);
           // 12 x 3: "6" is asked first; a wrong 7 stays in red.
           await page.keyboard.type('7');
           await settled(page);
           const inkIn = async (id) => {
             const picture = await screenshot(page);
             const box = await page.$eval(`[id="${id}"]`, (node) => {
               const r = node.getBoundingClientRect();
               return {left: r.left, top: r.top, width: r.width, height: r.height};
             });
             const background = picture.at(2, picture.height - 2);
             let count = 0;
             for (let y = Math.ceil(box.top); y < Math.floor(box.top + box.height); ++y) {
               for (let x = Math.ceil(box.left); x < Math.floor(box.left + box.width); ++x) {
                 count += picture.at(x, y).some((value, c) => Math.abs(value - background[c]) > 100) ? 1 : 0;
               }
             }
             return count;
           };
           const marked = async (id, mark) => {
             const withMark = await inkIn(id);
             await page.$eval(`[id="${id}"]`, (node, mark) => node.classList.remove(mark), mark);
             const without = await inkIn(id);
             await page.$eval(`[id="${id}"]`, (node, mark) => node.classList.add(mark), mark);
             return withMark - without;
           };
           assert.ok(await marked('Label7(0)', 'wrong') > 10, 'the wrong digit is not underlined');
           // The second wrong try writes the hint, "6".
           await page.keyboard.type('7');
           await settled(page);
           assert.ok(await marked('Label7(0)', 'hint') > 5, 'the hint is not underlined');
           assert.deepEqual(await page.errors(), []);
           await page.close();
         } finally {
           await where.close();
         }
       });
  });
});
