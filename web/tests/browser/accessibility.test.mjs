// SPDX-License-Identifier: MIT
// The page as a screen reader meets it, read from the tree the engine
// builds for assistive technology (Chromium's over CDP, Firefox's and
// WebKit's over AT-SPI, as the window's is): the roles, names and
// descriptions of the controls and the reading order of the worksheet,
// against the same table the window's screen-reader test reads the window
// against (testsupport/screen_reader.json), at the start, at every gate of
// 88.88 x 0.888, after the decimal-point lesson and once cleared; the
// timing chosen through a radio button's accessible action as by a click;
// and what the page tells as it appears, heard from its live region, once
// per change, nothing on a resize: each step's news, the lesson a row at a
// time, a new run whole, a refused entry, each told once and then gone from
// the page; and fomiru れんしゅう's asked cell, verdicts and pad.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {allEngines, click, focused, forEachEngine, openProgram, serve, settled, typeInto, visible} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const table = JSON.parse(readFileSync(path.join(here, '../../../testsupport/screen_reader.json'), 'utf8'));

// The longest an engine's tree told over AT-SPI may take to follow the
// page.
const kTreeLimitMs = 20000;

let server;

before(async () => {
  server = await serve();
});

after(async () => {
  await server?.stop();
});

// The page's accessibility tree as a screen reader gets it, whichever way
// the engine tells it: {protocol, root, role}, each node {role, name,
// description, value, children} under its engine's role names, role(kind)
// the name of a role of the table.
async function accessibilityTree(reader, page) {
  const told = await reader.tree(page);
  const column = told.protocol === 'cdp' ? 'page' : 'atspi';
  return {
    protocol: told.protocol,
    root: told.protocol === 'cdp' ? fromCdp(told.nodes) : fromAtspi(told.root)[0],
    role: (kind) => table.roles[kind][column],
  };
}

// Chromium's tree over CDP: the nodes it exposes, with what is ignored or
// merely structural (unnamed generic containers) left out and its children
// in its place, and the text boxes inside a text left out. A label box is
// kept: none may stand round a radio button (Firefox names the one it finds
// there after the button, a second control for the pupil).
function fromCdp(nodes) {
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

// A tree over AT-SPI (testsupport/screen_reader.py's). A leaf's text is
// what it reads, a text node of its own, and an entry's text is its value;
// what a node with children reads is theirs (its text holds an object
// replacement character for each child in Firefox, their words too in
// WebKit; Firefox may tell the characters a moment before the children).
// What is merely structural (unnamed sections, panels, paragraphs, a radio
// button's label box) is left out, its children in its place.
const kEmbedded = /\uFFFC/g;
const kAtspiStructural = new Set(['section', 'panel', 'paragraph', 'label', 'filler']);
function fromAtspi(node) {
  const entry = node.role === 'entry';
  const text = node.text.replace(kEmbedded, '').trim();
  let children = node.children.flatMap(fromAtspi);
  if (children.length === 0 && !entry && text !== '') {
    children = [{role: 'text', name: text, description: '', value: '', children: []}];
  }
  if (kAtspiStructural.has(node.role) && node.name === '') {
    return children;
  }
  return [{role: node.role, name: node.name, description: node.description, value: entry ? node.text : '', children}];
}

function flatten(node) {
  return [node, ...node.children.flatMap(flatten)];
}

// What is read in order: each text and each named element once (a named
// element's own text is its name's business), the status region aside.
// The hints over the fields are heard as their descriptions only.
function reading({root, role}) {
  return root.children.filter((node) => node.role !== role('announcement')).map((node) => node.name);
}

// The worksheet's lines as the page reads them, in every engine.
function readingLines(page) {
  return page.evaluate(() => [...document.querySelectorAll('#reading > div')].map((node) => node.textContent));
}

function worksheetLines(tree) {
  const read = reading(tree);
  const from = read.indexOf(table.strip[table.strip.length - 1]);
  const to = read.indexOf(table.column[0]);
  assert.ok(from >= 0 && to > from, `no worksheet between the caption and the frame in ${read.join(' | ')}`);
  return read.slice(from + 1, to);
}

function checkControls({root, role: roleOf}, {product, next, lesson = false}) {
  const nodes = flatten(root);
  const controls = table.controls.concat(next ? [table.next] : []);
  for (const control of controls) {
    const role = roleOf(control.role);
    const found = nodes.filter((node) => node.role === role && node.name === control.name);
    assert.equal(found.length, 1, `${role} ${control.name}: found ${found.length}`);
    assert.equal(found[0].description, control.description || '', `${role} ${control.name}: description`);
    if (control.value !== undefined) {
      assert.equal(found[0].value, product ? control.value : '', `${role} ${control.name}: value`);
    }
  }
  assert.equal(
      nodes.filter((node) => node.name === table.next.name && node.role === roleOf(table.next.role)).length,
      next ? 1 : 0, `${table.next.name} is read only while shown`);
  // The frame holds its radio buttons and nothing round them.
  const frame = table.controls.find((control) => control.role === 'frame');
  const radios = table.controls.filter((control) => control.role === 'radio');
  const group = nodes.find((node) => node.role === roleOf('frame') && node.name === frame.name);
  assert.deepEqual(
      group.children.map((node) => `${node.role} ${node.name}`),
      radios.map((radio) => `${roleOf('radio')} ${radio.name}`), `what ${frame.name} holds`);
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
  // Pages open where a screen reader can read them.
  let reader;
  before(async () => {
    reader = await engine.screenReader();
  });
  after(async () => {
    await reader?.close();
  });
  // Over CDP the tree is the page's as it stands. Over AT-SPI it follows
  // the page a moment later, as a screen reader that listens to its changes
  // gets it (Firefox's browser process learns it from the page's process,
  // and its first reading of a page may lack parts of it): it is read again
  // until it holds what the check expects, for at most kTreeLimitMs, and
  // the last failure is reported then.
  async function read(page, check) {
    const deadline = Date.now() + kTreeLimitMs;
    for (;;) {
      const tree = await accessibilityTree(reader, page);
      try {
        check(tree);
        return;
      } catch (error) {
        if (tree.protocol === 'cdp' || Date.now() > deadline) {
          throw error;
        }
      }
    }
  }

  describe('what a screen reader reads', () => {
    it('ordered: the start, every gate of 88.88 x 0.888, the lesson and clearing', async () => {
      const page = await openProgram(reader, server.url);
      await read(page, (tree) => {
        checkControls(tree, {product: false, next: true});
        assert.deepEqual(reading(tree), [...table.strip, ...table.cleared, ...table.orderedColumn]);
      });
      const heard = await listen(page);

      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      assert.deepEqual(await heard(), [], 'typing into a field is not told');
      await click(page, 'Command1');
      await settled(page);
      let before = table.cleared;
      for (const [i, gate] of table.gates.entries()) {
        await read(page, (tree) => assert.deepEqual(worksheetLines(tree), gate, `gate ${i + 1}`));
        assert.deepEqual(await heard(), [told(before, gate, i === 0 ? '78.92544' : '')], `told at gate ${i + 1}`);
        before = gate;
        await click(page, 'Command4');
        await settled(page);
      }
      await read(page, (tree) => {
        assert.deepEqual(reading(tree), [...table.strip, ...table.finished, ...table.orderedColumn]);
        checkControls(tree, {product: true, next: true});
      });
      assert.deepEqual(await heard(), [told(before, table.finished)]);

      await click(page, 'Command5');
      // The whole lesson: the last arrow 3.5 s after the press, and its pause.
      await settled(page);
      assert.equal(await page.$eval('[id="Label19(4)"]', (node) => node.hasAttribute('hidden')), false);
      await read(page, (tree) => {
        assert.deepEqual(worksheetLines(tree), table.withArrows);
        checkControls(tree, {product: true, next: true, lesson: true});
      });
      // Each row once, whole, when its arrows are done.
      assert.deepEqual(
          await heard(), table.withArrows.filter((line) => !table.finished.includes(line)), 'told in the lesson');

      await click(page, 'Command3');
      await settled(page);
      await read(page, (tree) => {
        assert.deepEqual(worksheetLines(tree), table.cleared);
        checkControls(tree, {product: false, next: true});
      });
      assert.deepEqual(await heard(), [], 'clearing tells nothing');
      assert.deepEqual(await page.errors(), []);
      await page.close();
    });

    // As in the window, the timing chosen through the radio button's action
    // (a screen reader's "activate") is chosen as by a click: "次へ" goes
    // or comes back, the focus goes on to "クリア". The radio buttons by
    // their names in the table, in the order of Option1's members, the
    // second one first: the page starts with the first.
    const choices = table.controls.filter((control) => control.role === 'radio')
                        .map((control, i) => ({id: `Option1(${i})`, name: control.name, next: i === 0}))
                        .reverse();
    for (const [way, skip] of [['a click', false], ['its accessible action', engine.lacks('accessibleAction')]]) {
      it(`the timing chosen by ${way}`, {skip}, async () => {
        const page = await openProgram(reader, server.url);
        for (const choice of choices) {
          if (way === 'a click') {
            await click(page, choice.id);
          } else {
            await reader.act(page, table.roles.radio.atspi, choice.name);
          }
          await settled(page);
          assert.equal(
              await page.$eval(`[id="${choice.id}"] input`, (node) => node.checked), true, `${choice.name} checked`);
          assert.equal(await visible(page, 'Command4'), choice.next, `${choice.name}: ${table.next.name} shown`);
          assert.equal(await focused(page), 'Command3', `${choice.name}: the focus`);
        }
        assert.deepEqual(await page.errors(), []);
        await page.close();
      });
    }

    it('all at once: the finished worksheet as the window reads it, and nothing told on a resize', async () => {
      const page = await openProgram(reader, server.url);
      await click(page, 'Option1(1)');
      // The module moves the focus on to "クリア" as it takes the choice:
      // typing waits for that.
      await settled(page);
      await typeInto(page, 'Text1', '88.88');
      await typeInto(page, 'Text2', '0.888');
      const heard = await listen(page);
      await click(page, 'Command1');
      await settled(page);
      await read(page, (tree) => {
        assert.deepEqual(reading(tree), [...table.strip, ...table.finished, ...table.column]);
        checkControls(tree, {product: true, next: false});
      });
      const first = told(table.cleared, table.finished, '78.92544');
      assert.deepEqual(await heard(), [first]);
      // Told once: a pupil walking through the page later does not come upon
      // it again.
      const gone =
          await page.waitForFunction(() => document.getElementById('announcement').textContent === '', {timeout: 20000})
              .then(() => true, () => false);
      assert.ok(gone, `the live region still says ${await page.$eval('#announcement', (node) => node.textContent)}`);
      await read(page, (tree) => {
        const found = flatten(tree.root).filter((node) => node.name.includes(first));
        assert.deepEqual(found.map((node) => node.role), [], 'what was told, still read');
      });

      for (const viewport of [{width: 1366, height: 768}, {width: 640, height: 400}, {width: 1000, height: 700}]) {
        await page.setViewport(viewport);
        await settled(page);
      }
      assert.deepEqual(await heard(), [], 'a resize tells nothing');
      await read(page, (tree) => assert.deepEqual(reading(tree), [...table.strip, ...table.finished, ...table.column]));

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
      await read(page, (tree) => assert.deepEqual(worksheetLines(tree), lines));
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

    // fomiru れんしゅう's page: the asked cell a field named by what is asked
    // in it (a point with where its candidate stands), the verdicts told,
    // and the pad's keys named.
    describe('fomiru れんしゅう', () => {
      it('the asked cell, the verdict and the pad as a screen reader meets them', async () => {
        const page = await openProgram(reader, new URL('practice.html', server.url).href);
        await typeInto(page, 'Text1', '1.2');
        await typeInto(page, 'Text2', '3');
        const heard = await listen(page);
        await click(page, 'Command1');
        await settled(page);
        const field = (tree, name) =>
            flatten(tree.root).filter((node) => node.role === tree.role('field') && node.name === name);
        await read(page, (tree) => {
          assert.equal(field(tree, '1だんめ、一の位。2 かける 3').length, 1, 'the asked cell, named by its ask');
          const buttons =
              flatten(tree.root).filter((node) => node.role === tree.role('button')).map((node) => node.name);
          for (const name of [...'0123456789', 'ひとつもどす']) {
            assert.ok(buttons.includes(name), `the pad's key ${name} among ${buttons.join(' ')}`);
          }
        });
        await page.keyboard.type('6');
        await settled(page);
        assert.deepEqual(await heard(), ['正しいです']);
        await page.keyboard.type('3');
        await settled(page);
        await read(
            page,
            (tree) =>
                assert.equal(field(tree, '答えの小数点の位置をえらんでください。いまはいちばん右です').length, 1));
        await page.keyboard.press('ArrowLeft');
        await settled(page);
        await read(
            page,
            (tree) => assert.equal(
                field(tree, '答えの小数点の位置をえらんでください。いまは右から 1 けたのところです').length, 1));
        await heard();
        await page.keyboard.press('Enter');
        await settled(page);
        assert.deepEqual(await heard(), ['正しいです。1回で正しく書けたのは、3 こ中 3 こです']);
      });
    });
  });
});
