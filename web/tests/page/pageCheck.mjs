// SPDX-License-Identifier: MIT
// The page's side of its contract with the module, checked in seconds and
// without a browser: the page's modules, bundled as the build bundles them,
// run with the real module (the web build's one-file module, its code
// inlined) in a DOM under Node (jsdom), the viewport, the canvas and the
// media queries stood in for. The module makes every element's state and
// takes every event through the real glue, so a value the two sides read
// differently shows as a wrong box, font, focus, text or reading line,
// named with the value:
//   - the page's elements against the layout tables, and the board's size
//     against the viewport, at two viewports (every state value, the
//     viewport's size as the module takes it);
//   - every text measured in the font the module asked for, and a label
//     sized to its text as measured (the measure's arguments and its
//     extent's order);
//   - the fields' length limit and the Enter key, every event the page
//     queues by the contract's event values and kinds, the product, the
//     reading lines and what is told, the pauses as the module reports them,
//     and "終了";
//   - every member of FomiruPage the module asks for, and every member of
//     the contract the page reads, exists.
// checkPage() returns what is wrong, one line each; none when the page and
// the module agree. Each check runs in a worker thread of its own, so that
// whatever the page throws is reported as what it is, not as a failure of
// the test that asked.
import {JSDOM, VirtualConsole} from 'jsdom';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {isMainThread, parentPort, Worker, workerData} from 'node:worker_threads';

import {bundlePage, kPage} from '../../bundle.mjs';
import {boardSize, buildWeb, layoutDifferences, tables} from '../layout.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kModuleFile = path.join(buildWeb, 'web/fomiru-single.js');
export const kContractFile = path.join(buildWeb, 'web/page-contract.json');
const kScreenReader = path.join(here, '../../../testsupport/screen_reader.json');
// How long the module may take to do what one step asks of it; a module
// that has not done it by then is reported, not waited for further.
const kStepLimitMs = 10000;
const kFace = '"Fomiru Gothic", sans-serif';

export function readContract() {
  return JSON.parse(fs.readFileSync(kContractFile, 'utf8'));
}

// The stand-in canvas's face: an advance of 0.9 em a character (1.1 times
// that in bold) and 1.25 em from ascent to descent, so that a width and a
// height are never alike, from the font the canvas was last given.
function standInExtent(text, font) {
  const match = /^(bold )?(\d+(?:\.\d+)?)pt "Fomiru Gothic", sans-serif$/.exec(font);
  const px = match ? (Number(match[2]) * 4) / 3 : NaN;
  const width = [...text].length * px * 0.9 * (match && match[1] ? 1.1 : 1);
  return {width, ascent: px, descent: px / 4};
}

function fontOf(points, bold) {
  return `${bold ? 'bold ' : ''}${points}pt ${kFace}`;
}

// The members of the contract the page does not read by name: `spoken` is
// keyed by element names, of which the page asks for each it has.
const kOpenMembers = new Set(['spoken', 'elements', 'columns', 'stateFields', 'eventFields']);

// The contract as the page gets it, noting every member read that it does
// not have.
function watchedContract(contract, wrong, where = 'kContract') {
  if (Array.isArray(contract) || typeof contract !== 'object' || contract === null) {
    return contract;
  }
  const members = {};
  for (const [name, value] of Object.entries(contract)) {
    members[name] = kOpenMembers.has(name) ? value : watchedContract(value, wrong, `${where}.${name}`);
  }
  return new Proxy(members, {
    get(target, name, receiver) {
      if (typeof name === 'string' && !(name in target)) {
        wrong.push(`the page reads ${where}.${name}, which the printed contract does not have`);
      }
      return Reflect.get(target, name, receiver);
    },
  });
}

// FomiruPage as the module gets it: a member it asks for that the page does
// not export, and a call that throws, are noted by name; every event it
// takes is checked against the contract's event values, and every text it
// has measured against the stand-in canvas.
function watchedPage(page, contract, canvas, wrong) {
  const kinds = new Set(Object.values(contract.events));
  const values = new Set([...contract.eventFields, 'text']);
  const checks = {
    takeEvent(event) {
      if (!event) {
        return;
      }
      for (const key of Object.keys(event)) {
        if (!values.has(key)) {
          wrong.push(`the page queued an event with "${key}", which the contract's event values do not name`);
        }
      }
      if (!kinds.has(event.kind)) {
        wrong.push(`the page queued an event of kind ${event.kind}, which is no kind of the contract's events`);
      }
    },
    measure(extent, text, points, bold) {
      const asked = fontOf(points, bold);
      const expected = standInExtent(text, asked);
      const width = Math.ceil(expected.width);
      const height = Math.ceil(expected.ascent + expected.descent);
      if (canvas.measured && canvas.measured.font !== asked) {
        wrong.push(`JsMeasure: "${text}" was measured in the font ${JSON.stringify(canvas.measured.font)}, not in ${
            JSON.stringify(asked)} as the module asked`);
      } else if (extent.width !== width || extent.height !== height) {
        wrong.push(`JsMeasure: "${text}" in ${asked} measures ${width} x ${height}, the page gave ${extent.width} x ${
            extent.height}`);
      }
    },
  };
  return new Proxy(page, {
    get(target, name) {
      if (typeof name !== 'string' || name === 'then') {
        return target[name];
      }
      if (!(name in target)) {
        wrong.push(`the module calls FomiruPage.${name}, which the page does not export`);
        return undefined;
      }
      const member = target[name];
      if (typeof member !== 'function') {
        return member;
      }
      return (...args) => {
        canvas.measured = null;
        let result;
        try {
          result = member(...args);
        } catch (error) {
          wrong.push(`the module's call of FomiruPage.${name} threw ${error}`);
          throw error;
        }
        checks[name]?.(result, ...args);
        return result;
      };
    },
  });
}

// The page's HTML with the two scripts inlined at the end of the body, as
// the one-file page has them, and between them the script that makes the
// module see FomiruPage through the check.
function pageHtml(pageScript, moduleScript) {
  const html =
      fs.readFileSync(path.join(kPage, 'index.html'), 'utf8').replace(/<script src="[^"]*" defer><\/script>\n/g, '');
  const inline = (code) => `<script>${code.replace(/<\/script/g, '<\\/script')}</script>\n`;
  return html.replace(
      '</body>',
      inline(pageScript) + inline('window.FomiruPage = window.fomiruWatch(window.FomiruPage);') + inline(moduleScript) +
          '</body>');
}

// A page in jsdom at a viewport: its window, and what it noted.
function openPage({pageScript, moduleScript, contract, viewport}) {
  const wrong = [];
  const canvas = {font: '', measured: null};
  const virtualConsole = new VirtualConsole();
  virtualConsole.on('jsdomError', (error) => wrong.push(`page error: ${error.message}`));
  virtualConsole.on('error', (...parts) => wrong.push(`console error: ${parts.join(' ')}`));
  const size = {...viewport};
  const channels = [];
  const dom = new JSDOM(pageHtml(pageScript, moduleScript), {
    runScripts: 'dangerously',
    pretendToBeVisual: true,
    virtualConsole,
    url: 'http://127.0.0.1/',
    beforeParse(window) {
      Object.defineProperty(window, 'innerWidth', {get: () => size.width, configurable: true});
      Object.defineProperty(window, 'innerHeight', {get: () => size.height, configurable: true});
      window.matchMedia = (query) => ({matches: false, media: query, addEventListener() {}});
      // Node's channel, its ports closed with the page.
      window.MessageChannel = class extends MessageChannel {
        constructor() {
          super();
          channels.push(this);
        }
      };
      window.HTMLCanvasElement.prototype.getContext = () => ({
        set font(font) {
          canvas.font = font;
        },
        get font() {
          return canvas.font;
        },
        measureText(text) {
          canvas.measured = {text, font: canvas.font};
          const extent = standInExtent(text, canvas.font);
          return {width: extent.width, fontBoundingBoxAscent: extent.ascent, fontBoundingBoxDescent: extent.descent};
        },
      });
      window.fomiruContract = watchedContract(contract, wrong);
      window.fomiruWatch = (page) => watchedPage(page, contract, canvas, wrong);
    },
  });
  const window = dom.window;
  return {
    window,
    document: window.document,
    wrong,
    resize(next) {
      Object.assign(size, next);
      window.dispatchEvent(new window.Event('resize'));
    },
    close() {
      window.close();
      for (const channel of channels) {
        channel.port1.close();
        channel.port2.close();
      }
    },
  };
}

const turn = () => new Promise((resolve) => setTimeout(resolve, 1));

// Waits, up to the step limit, until the module has done what it was asked:
// it has taken every queued event (and the viewport) and waits for the
// next, in no timed pause unless `anyPause`. Resolves to the pause, or to
// undefined with the reason noted: at once where the module threw, or waits
// with a viewport other than the window's (here no resize is ever left to
// the browser to dispatch).
async function settled(page, what, {anyPause = false} = {}) {
  const deadline = Date.now() + kStepLimitMs;
  for (;;) {
    const probe = page.window.FomiruPage?.probe?.();
    if (probe && probe.taken && (anyPause || probe.pause !== 'wait')) {
      return probe.pause;
    }
    const viewport = {width: page.window.innerWidth, height: page.window.innerHeight};
    const stuck =
        probe && probe.waiting && probe.queued === 0 && JSON.stringify(probe.viewport) !== JSON.stringify(viewport);
    const broken = page.wrong.some((line) => /^page error|threw/.test(line));
    if (stuck || broken || Date.now() > deadline) {
      const why = stuck ?
          `it took the viewport as ${JSON.stringify(probe.viewport)}, the window's is ${JSON.stringify(viewport)}` :
          broken ? 'it threw' :
                   `not after ${kStepLimitMs} ms`;
      page.wrong.push(`${what}: the module did not take it, ${why} (${JSON.stringify(probe)})`);
      return undefined;
    }
    await turn();
  }
}

// Every element's box as the page's styles place it, in CSS pixels.
function found(document) {
  const at = {};
  for (const node of document.querySelectorAll('#Form1 [id]')) {
    const box = {
      left: parseFloat(node.style.left),
      top: parseFloat(node.style.top),
      width: parseFloat(node.style.width),
      height: parseFloat(node.style.height),
      font: (parseFloat(node.style.fontSize) * 4) / 3,
    };
    const line = node.querySelector('line');
    if (line) {
      Object.assign(box, {
        x1: box.left + Number(line.getAttribute('x1')),
        y1: box.top + Number(line.getAttribute('y1')),
        x2: box.left + Number(line.getAttribute('x2')),
        y2: box.top + Number(line.getAttribute('y2')),
        lineWidth: Number(line.getAttribute('stroke-width')),
      });
    }
    at[node.id] = box;
  }
  return at;
}

function checkLayout(page, viewport, contract) {
  const {document} = page;
  const form = document.getElementById('Form1');
  const board = boardSize(viewport);
  for (const side of ['width', 'height']) {
    if (parseFloat(form.style[side]) !== board[side]) {
      page.wrong.push(`Form1 ${side} at a viewport of ${viewport.width} x ${viewport.height}: ${
          form.style[side]}, not ${board[side]}px`);
    }
  }
  const at = found(document);
  page.wrong.push(
      ...layoutDifferences(at, tables(viewport)).map((line) => `at ${viewport.width} x ${viewport.height}, ${line}`));
  // A label sized to its text takes the extent it was measured at.
  const columns = contract.columns;
  for (const row of contract.elements) {
    const name = row[columns.indexOf('name')];
    const node = document.getElementById(name);
    if (!node) {
      page.wrong.push(`${name} was not made`);
      continue;
    }
    const tabStop = row[columns.indexOf('tabStop')];
    const control = node.matches('input, button') ? node : node.matches('label') ? node.querySelector('input') : null;
    if (control && control.tabIndex !== (tabStop > 0 ? tabStop : -1)) {
      page.wrong.push(`${name} tabIndex: ${control.tabIndex}, the table's tab stop ${tabStop}`);
    }
  }
  for (const box of tables(viewport).boxes.filter((b) => b.sizedToText)) {
    const node = document.getElementById(box.name);
    const font = fontOf(parseFloat(node.style.fontSize), node.style.fontWeight === 'bold');
    const extent = standInExtent(node.textContent, font);
    const width = Math.ceil(extent.width);
    const height = Math.ceil(extent.ascent + extent.descent);
    if (at[box.name].width !== width || at[box.name].height !== height) {
      page.wrong.push(`${box.name}, sized to its text "${node.textContent}" in ${font}: ${at[box.name].width} x ${
          at[box.name].height}, measured ${width} x ${height}`);
    }
  }
}

function click(page, selector) {
  page.document.querySelector(selector).click();
}

function setField(page, id, text) {
  const node = page.document.getElementById(id);
  node.value = text;
  node.dispatchEvent(new page.window.Event('input', {bubbles: true}));
}

function pressEnter(page, id) {
  page.document.getElementById(id).dispatchEvent(
      new page.window.KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
}

const focused = (page) => page.document.activeElement?.id || '';
const shown = (page, id) => !page.document.getElementById(id).hasAttribute('hidden');

function expect(page, what, actual, expected) {
  const same = JSON.stringify(actual) === JSON.stringify(expected);
  if (!same) {
    page.wrong.push(`${what}: ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}`);
  }
  return same;
}

// What the module asks of FomiruPage, by name, found in its glue.
export function moduleCalls(moduleScript) {
  return [...new Set([...moduleScript.matchAll(/\bFomiruPage\.(\w+)/g)].map((match) => match[1]))].sort();
}

// Every way the page's sources and the module disagree, one line each.
// `replace` plants faults in the sources on their way into the bundle:
// {'js/board.js': [[text, by what], ...]}; a text no longer there is
// reported, as the fault would not be planted.
export function checkPage({replace = {}} = {}) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(new URL(import.meta.url), {workerData: {replace}});
    worker.once('message', resolve);
    worker.once('error', reject);
    worker.once('exit', (code) => reject(new Error(`the page's check ended with ${code} before it reported`)));
  });
}

function planted(replace) {
  const edits = {};
  const missing = [];
  for (const [file, pairs] of Object.entries(replace)) {
    edits[file] = (text) => {
      for (const [from, to] of pairs) {
        if (!text.includes(from)) {
          missing.push(`${file} no longer holds ${JSON.stringify(from)}: the fault is not planted`);
        }
        text = text.replaceAll(from, to);
      }
      return text;
    };
  }
  return {edits, missing};
}

async function check({replace}) {
  const contract = readContract();
  const screenReader = JSON.parse(fs.readFileSync(kScreenReader, 'utf8'));
  const moduleScript = fs.readFileSync(kModuleFile, 'utf8');
  const {edits, missing} = planted(replace);
  const {code: pageScript} = await bundlePage({contract: 'fomiruContract', edits, minify: false});
  if (missing.length > 0) {
    return missing;
  }
  const first = {width: 1280, height: 800};
  const page = openPage({pageScript, moduleScript, contract, viewport: first});
  // What the page's own code throws outside jsdom's tasks (in a message of
  // Node's channel, or a promise the module's glue awaits) reaches this
  // thread.
  const thrown = (error) => page.wrong.push(`page error: ${error}`);
  process.on('uncaughtException', thrown);
  process.on('unhandledRejection', thrown);
  try {
    const exported = new Set(Object.keys(page.window.FomiruPage ?? {}));
    for (const name of moduleCalls(moduleScript)) {
      if (!exported.has(name)) {
        page.wrong.push(`the module's glue calls FomiruPage.${name}, which the page does not export`);
      }
    }
    const started = (await settled(page, 'the start')) !== undefined;
    // Laid out or not, the board's elements say what went wrong.
    checkLayout(page, first, contract);
    if (!started) {
      return page.wrong;
    }
    // The page gives the first focus once the board's first frame is
    // painted: after the frame and the task it asked for then.
    await new Promise((resolve) => page.window.requestAnimationFrame(() => page.window.setTimeout(resolve)));
    expect(page, 'the focus at the start', focused(page), 'Text1');
    const second = {width: 900, height: 600};
    page.resize(second);
    await settled(page, `a resize to ${second.width} x ${second.height}`);
    checkLayout(page, second, contract);
    for (const id of ['Text1', 'Text2']) {
      expect(page, `${id} maxLength`, page.document.getElementById(id).maxLength, contract.fieldLengthLimit);
    }

    // Enter moves from field to field once it holds a text.
    setField(page, 'Text1', '88.88');
    pressEnter(page, 'Text1');
    await settled(page, 'Enter in Text1');
    expect(page, 'the focus after Enter in Text1 (the Enter key)', focused(page), 'Text2');
    setField(page, 'Text2', '0.888');
    pressEnter(page, 'Text2');
    await settled(page, 'Enter in Text2');
    expect(page, 'the focus after Enter in Text2 (the Enter key)', focused(page), 'Command1');

    // Ordered: "=" stops at the first gate.
    click(page, '[id="Command1"]');
    expect(page, 'the pause after "=" in the ordered mode', await settled(page, '"="'), 'gate');
    expect(page, 'the focus at the gate', focused(page), 'Command4');
    const told = page.document.getElementById('announcement').textContent;
    expect(page, 'told at the first gate', told, ['答え 78.92544', ...screenReader.gates[0].slice(0, 2)].join('、'));

    // All at once: the whole worksheet, read and told.
    click(page, '[id="Option1(1)"] input');
    await settled(page, 'a click on 一度に');
    expect(
        page, 'Option1 checked after a click on 一度に',
        ['Option1(0)', 'Option1(1)'].map((id) => page.document.querySelector(`[id="${id}"] input`).checked),
        [false, true]);
    expect(page, 'Command4 shown in the all-at-once mode', shown(page, 'Command4'), false);
    click(page, '[id="Command1"]');
    expect(page, 'the pause after "=" all at once', await settled(page, '"="'), null);
    expect(page, 'Label3, the product', page.document.getElementById('Label3').textContent, '78.92544');
    expect(page, 'the beeps of two presses of "="', page.window.FomiruPage.beeps(), 2);
    const lines = [...page.document.querySelectorAll('#reading > div')].map((node) => node.textContent);
    expect(page, 'JsSetReading: the worksheet\'s reading lines', lines, screenReader.finished);

    // The decimal-point lesson pauses for a time, "クリア" ends it.
    click(page, '[id="Command5"]');
    expect(page, 'the pause of the decimal-point lesson', await settled(page, '小数点', {anyPause: true}), 'wait');
    click(page, '[id="Command3"]');
    await settled(page, 'クリア during the lesson');
    expect(page, 'Label3 after クリア', page.document.getElementById('Label3').textContent, '');

    click(page, '[id="Command2"]');
    await settled(page, '終了');
    expect(page, 'the ended screen after 終了', !page.document.getElementById('ended').hidden, true);
    return page.wrong;
  } finally {
    page.close();
    process.off('uncaughtException', thrown);
    process.off('unhandledRejection', thrown);
  }
}

if (!isMainThread) {
  check(workerData).then((wrong) => parentPort.postMessage(wrong), (error) => parentPort.postMessage([
    `the check itself failed: ${error.stack}`
  ]));
}
