// SPDX-License-Identifier: MIT
// The page as a screen reader meets it, read from the tree Chromium builds
// for assistive technology: the roles, names and descriptions of the
// controls and the reading order of the worksheet, against the same table
// the window's screen-reader test reads the window against
// (testsupport/screen_reader.json), at the start, at every gate of
// 88.88 x 0.888, after the decimal-point lesson and once cleared; and what
// the page tells as it appears, once per change, nothing on a resize: each
// step's news, the lesson a row at a time, a new run whole, a refused entry,
// each told once and then gone from the page. Only Chromium's tree can be
// read (over CDP); what the page tells is heard from its live region, and so
// in every engine.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {allEngines, click, focused, forEachEngine, openProgram, serve, settled, typeInto} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const table = JSON.parse(readFileSync(path.join(here, '../../../testsupport/screen_reader.json'), 'utf8'));

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

// Chromium's accessibility tree over CDP, as a screen reader gets it: the
// nodes it exposes, with what is ignored or merely structural (unnamed
// generic containers) left out and its children in its place, and the text
// boxes inside a text left out. A label box is kept: Firefox names the one
// round a radio button after the button.
async function accessibilityTree(page) {
  const session = await page.puppeteer.createCDPSession();
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const structural = new Set(['generic', 'none', 'paragraph']);
  const build = (node) => {
    const children = (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).flatMap(build);
    const role = node.role ? node.role.value : '';
    if (role === 'InlineTextBox') {
      return [];
    }
    const name = node.name ? node.name.value : '';
    if (node.ignored || (structural.has(role) && name === '')) {
      return children;
    }
    return [{
      role,
      name,
      description: node.description ? node.description.value : '',
      value: node.value ? String(node.value.value) : '',
      children
    }];
  };
  return build(nodes[0])[0];
}

function flatten(node) {
  return [node, ...node.children.flatMap(flatten)];
}

// What is read in order: each text and each named element once (a named
// element's own text is its name's business), the status region aside.
// The hints over the fields are heard as their descriptions only.
function reading(root) {
  return root.children.filter((node) => node.role !== 'status').map((node) => node.name);
}

// The worksheet's lines as the page reads them, in every engine.
function readingLines(page) {
  return page.evaluate(() => [...document.querySelectorAll('#reading > div')].map((node) => node.textContent));
}

function worksheetLines(root) {
  const read = reading(root);
  const from = read.indexOf(table.strip[table.strip.length - 1]);
  const to = read.indexOf(table.column[0]);
  assert.ok(from >= 0 && to > from, `no worksheet between the caption and the frame in ${read.join(' | ')}`);
  return read.slice(from + 1, to);
}

function checkControls(root, {product, next, lesson = false}) {
  const nodes = flatten(root);
  const controls = table.controls.concat(next ? [table.next] : []);
  for (const control of controls) {
    const role = table.roles[control.role].page;
    const found = nodes.filter((node) => node.role === role && node.name === control.name);
    assert.equal(found.length, 1, `${role} ${control.name}: found ${found.length}`);
    assert.equal(found[0].description, control.description || '', `${role} ${control.name}: description`);
    if (control.value !== undefined) {
      assert.equal(found[0].value, product ? control.value : '', `${role} ${control.name}: value`);
    }
  }
  assert.equal(
      nodes.filter((node) => node.name === table.next.name && node.role === 'button').length, next ? 1 : 0,
      `${table.next.name} is read only while shown`);
  // The frame holds its radio buttons and nothing round them.
  const frame = table.controls.find((control) => control.role === 'frame');
  const radios = table.controls.filter((control) => control.role === 'radio');
  const group = nodes.find((node) => node.role === table.roles.frame.page && node.name === frame.name);
  assert.deepEqual(
      group.children.map((node) => `${node.role} ${node.name}`),
      radios.map((radio) => `${table.roles.radio.page} ${radio.name}`), `what ${frame.name} holds`);
  for (const node of nodes) {
    assert.ok(
        !table.hiddenUntilLesson.some((mark) => node.name.includes(mark)) || lesson,
        `${node.role} ${node.name} is read before the lesson`);
  }
}

// The announcements the page makes from here on, as a screen reader would
// hear them: each time the live region gets a new message.
async function listen(page) {
  await page.evaluate(() => {
    window.told = [];
    const region = document.getElementById('announcement');
    new MutationObserver(() => region.textContent && window.told.push(region.textContent))
        .observe(region, {childList: true, subtree: true, characterData: true});
  });
  return async () => {
    const told = await page.evaluate(() => window.told.splice(0));
    return told;
  };
}

// What a change tells: the product when it appears, then each line that was
// not read before (the same line written once more is new; one that stayed
// is not), in reading order.
function told(before, lines, product) {
  const left = [...before];
  const added = lines.filter((line) => {
    const i = left.indexOf(line);
    if (i >= 0) {
      left.splice(i, 1);
    }
    return i < 0;
  });
  return (product ? [`答え ${product}`] : []).concat(added).join('、');
}

forEachEngine(allEngines, (engine) => {
  // The tree's checks where the engine's driver can read it; elsewhere they
  // are left out, and what is told is checked all the same.
  const noTree = engine.lacks('axtree');
  const only = noTree ? ` (what is told; what is read is not: ${noTree})` : '';
  async function read(page, check) {
    if (!noTree) {
      check(await accessibilityTree(page));
    }
  }

  describe('what a screen reader reads', () => {
    it(`ordered: the start, every gate of 88.88 x 0.888, the lesson and clearing${only}`, async () => {
      const page = await openProgram(engine, server.url);
      await read(page, (root) => {
        checkControls(root, {product: false, next: true});
        assert.deepEqual(reading(root), [...table.strip, ...table.cleared, ...table.orderedColumn]);
      });
      const heard = await listen(page);

      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      assert.deepEqual(await heard(), [], 'typing into a field is not told');
      await click(page, 'Command1');
      await settled(page);
      let before = table.cleared;
      for (const [i, gate] of table.gates.entries()) {
        await read(page, (root) => assert.deepEqual(worksheetLines(root), gate, `gate ${i + 1}`));
        assert.deepEqual(await heard(), [told(before, gate, i === 0 ? '78.92544' : '')], `told at gate ${i + 1}`);
        before = gate;
        await click(page, 'Command4');
        await settled(page);
      }
      await read(page, (root) => {
        assert.deepEqual(reading(root), [...table.strip, ...table.finished, ...table.orderedColumn]);
        checkControls(root, {product: true, next: true});
      });
      assert.deepEqual(await heard(), [told(before, table.finished)]);

      await click(page, 'Command5');
      // The whole lesson: the last arrow 3.5 s after the press, and its pause.
      await settled(page);
      assert.equal(await page.$eval('[id="Label19(4)"]', (node) => node.hasAttribute('hidden')), false);
      await read(page, (root) => {
        assert.deepEqual(worksheetLines(root), table.withArrows);
        checkControls(root, {product: true, next: true, lesson: true});
      });
      // Each row once, whole, when its arrows are done.
      assert.deepEqual(
          await heard(), table.withArrows.filter((line) => !table.finished.includes(line)), 'told in the lesson');

      await click(page, 'Command3');
      await settled(page);
      await read(page, (root) => {
        assert.deepEqual(worksheetLines(root), table.cleared);
        checkControls(root, {product: false, next: true});
      });
      assert.deepEqual(await heard(), [], 'clearing tells nothing');
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });

    it(`all at once: the finished worksheet as the window reads it, and nothing told on a resize${only}`, async () => {
      const page = await openProgram(engine, server.url);
      await click(page, 'Option1(1)');
      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      const heard = await listen(page);
      await click(page, 'Command1');
      await settled(page);
      await read(page, (root) => {
        assert.deepEqual(reading(root), [...table.strip, ...table.finished, ...table.column]);
        checkControls(root, {product: true, next: false});
      });
      const first = told(table.cleared, table.finished, '78.92544');
      assert.deepEqual(await heard(), [first]);
      // Told once: a pupil walking through the page later does not come upon
      // it again.
      const gone =
          await page.waitForFunction(() => document.getElementById('announcement').textContent === '', {timeout: 20000})
              .then(() => true, () => false);
      assert.ok(gone, `the live region still says ${await page.$eval('#announcement', (node) => node.textContent)}`);
      await read(page, (root) => {
        const found = flatten(root).filter((node) => node.name.includes(first));
        assert.deepEqual(found.map((node) => node.role), [], 'what was told, still read');
      });

      for (const viewport of [{width: 1366, height: 768}, {width: 640, height: 400}, {width: 1000, height: 700}]) {
        await page.setViewport(viewport);
        await settled(page);
      }
      assert.deepEqual(await heard(), [], 'a resize tells nothing');
      await read(page, (root) => assert.deepEqual(reading(root), [...table.strip, ...table.finished, ...table.column]));

      // A new run without "クリア": every line of its worksheet is told, as
      // on a cleared board, not only the lines that differ from the last.
      await typeInto(page, 'Text2', '0.889');
      await heard();
      await click(page, 'Command1');
      await settled(page);
      assert.deepEqual(await heard(), [told(table.cleared, await readingLines(page), '79.01432')], 'a second run');

      // A new run with less to show: its product and lines are told all the
      // same, nothing of what the cleared worksheet keeps.
      await typeInto(page, 'Text1', '2');
      await typeInto(page, 'Text2', '3');
      await heard();
      await click(page, 'Command1');
      await settled(page);
      const lines = ['2', 'かける 3', '横線', '6'];
      await read(page, (root) => assert.deepEqual(worksheetLines(root), lines));
      assert.deepEqual(await heard(), [told(table.cleared, lines, '6')]);

      // A refused entry says so; the focus going back to the multiplicand
      // is not all the pupil gets.
      await typeInto(page, 'Text1', '12345');
      await heard();
      await click(page, 'Command1');
      await settled(page);
      assert.equal(await focused(page), 'Text1');
      assert.deepEqual(await heard(), [table.refused], 'a refused entry');
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });
  });
});
