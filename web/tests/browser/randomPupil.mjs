// SPDX-License-Identifier: MIT
// What the random pupils of both pages share (random.test.mjs on the
// demonstration, practice-random.test.mjs on the practice): the seeded
// generator and the texts it makes, the pairs judged by the tests' exact
// oracle (testsupport/EntryOracle, through the entry_cells tool), the
// worksheet as the board shows it and its comparison with the oracle's word,
// the bound on an action, and a failure that says how to run it again.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const oracleTool = path.resolve(
    process.env.FOMIRU_ENTRY_CELLS || path.join(here, '../../../build-web/testsupport/tools/entry_cells.js'));
// An action that takes longer than this means the page stopped answering.
const kActionLimitMs = 15000;

// Each engine's seeds and actions a seed, as `plans` gives them unless
// FOMIRU_RANDOM_SEED (that seed alone) or FOMIRU_RANDOM_ACTIONS says
// otherwise, in every engine.
export function seededPlans(plans) {
  for (const plan of Object.values(plans)) {
    if (process.env.FOMIRU_RANDOM_SEED) {
      plan.seeds = [Number(process.env.FOMIRU_RANDOM_SEED)];
    }
    if (process.env.FOMIRU_RANDOM_ACTIONS) {
      plan.actions = Number(process.env.FOMIRU_RANDOM_ACTIONS);
    }
  }
  return plans;
}

// mulberry32: small, and the same sequence from a seed on every machine.
export function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (low, high) => low + Math.floor(next() * (high - low + 1));
  const pick = (items) => items[int(0, items.length - 1)];
  const chance = (p) => next() < p;
  return {next, int, pick, chance};
}

const kStrays = [
  'a',      'x',      'E',      'e',      'D',         ' ',      '-',      '+',      ',',        '/',
  '_',      '\u3000', 'あ',     'ア',     '算',        '\u0663', '\u06f5', '\u3002', '・',       '\uff0c',
  '\uff0b', '\u00bd', '\u2460', '\u0301', '\u{1f600}', '\uff45', '\u05d0', '\u202e', '👍🏽', '\u{1f1ef}\u{1f1f5}'
];
const kControls = [
  '\u0000', '\u0001', '\u0009', '\u000a', '\u000d', '\u001b', '\u007f', '\u0085', '\u200b', '\u2028', '\u200e',
  '\ufeff', '\ud800'
];

export function widened(random, text) {
  if (!random.chance(0.3)) {
    return text;
  }
  return [...text]
      .map((c) => {
        if (!random.chance(0.5)) {
          return c;
        }
        return c === '.' ? '．' : String.fromCharCode(0xff10 + c.charCodeAt(0) - 48);
      })
      .join('');
}

// A text that may be a factor: digits with perhaps a point, perhaps wide.
export function numberText(random) {
  let text = '';
  const digits = random.int(1, 6);
  for (let i = 0; i < digits; ++i) {
    text += String(random.int(0, 9));
  }
  if (random.chance(0.6)) {
    const at = random.int(0, text.length);
    text = text.slice(0, at) + '.' + text.slice(at);
  }
  return widened(random, text);
}

export function anyText(random) {
  const kind = random.int(0, 9);
  if (kind < 4) {
    return numberText(random);
  }
  if (kind < 6) {
    const text = numberText(random);
    const at = random.int(0, text.length);
    return text.slice(0, at) + random.pick(random.chance(0.5) ? kStrays : kControls) + text.slice(at);
  }
  if (kind < 8) {
    let text = '';
    for (let i = random.int(1, 5); i > 0; --i) {
      text += random.pick([...kStrays, ...kControls, '0', '.', '9']);
    }
    return text;
  }
  return random.chance(0.5) ? '' : '.';
}

function oracle(pairs) {
  const hex = (text) => Buffer.from(text, 'utf8').toString('hex');
  const output = execFileSync(
      'node', ['--no-experimental-fetch', oracleTool, ...pairs.map(([a, b]) => `${hex(a)}:${hex(b)}`)],
      {encoding: 'utf8', timeout: 20000});
  return JSON.parse(output);
}

// The pairs a seed's checks enter, judged by the oracle in one go: mostly
// usable ones, a few refused.
export function judgedPairs(random) {
  const candidates = [];
  for (let i = 0; i < 400; ++i) {
    candidates.push([numberText(random), numberText(random)]);
  }
  const judged = oracle(candidates).map((expected, i) => ({pair: candidates[i], expected}));
  const usable = judged.filter((entry) => entry.expected.outcome === 'accepted');
  const refused = judged.filter((entry) => entry.expected.outcome === 'refused');
  assert.ok(usable.length > 20 && refused.length > 0, 'the oracle finds usable and refused pairs');
  return {usable, refused};
}

// The rows' cell arrays, top to bottom, with their cell counts.
export const kRows = [
  ['Label4', 4], ['Label5', 4], ['Label6', 4], ['Label7', 7], ['Label8', 4], ['Label9', 5], ['Label12', 4],
  ['Label13', 5], ['Label10', 6], ['Label11', 7]
];

export function seen(page) {
  return page.evaluate((rows) => {
    const node = (id) => document.getElementById(id);
    const shown = (id) => !!node(id) && !node(id).hasAttribute('hidden');
    const cells = {};
    for (const [label, count] of rows) {
      cells[label] = [];
      for (let i = 0; i < count; ++i) {
        cells[label].push(shown(`${label}(${i})`) ? node(`${label}(${i})`).textContent : '');
      }
    }
    const slashes = [];
    for (let i = 0; node(`Line2(${i})`); ++i) {
      slashes.push(shown(`Line2(${i})`));
    }
    return {
      cells,
      slashes,
      product: node('Label3').textContent,
      rule: shown('Line3'),
      dot: shown('Shape10'),
      lesson: !node('Command5').disabled,
      text1: node('Text1').value,
      text2: node('Text2').value
    };
  }, kRows);
}

// The worksheet a pair must leave, against the oracle's word on it; the
// differences, none when it is right.
export function compare(expected, shown) {
  const wrong = [];
  const factorRow = (label, digits) => {
    const want = [...digits].reverse();
    shown.cells[label].forEach((cell, i) => {
      if (cell !== (want[i] || '')) {
        wrong.push(`${label}(${i}) shows "${cell}", not "${want[i] || ''}"`);
      }
    });
  };
  if (expected.outcome !== 'accepted') {
    for (const [label, cells] of Object.entries(shown.cells)) {
      cells.forEach((cell, i) => cell !== '' && wrong.push(`${label}(${i}) shows "${cell}" on a refused pair`));
    }
    if (shown.product !== '' || shown.text1 !== '' || shown.text2 !== '' || shown.rule || shown.dot || shown.lesson ||
        shown.slashes.some((slash) => slash)) {
      wrong.push('the board is not empty after a refused pair');
    }
    return wrong;
  }
  factorRow('Label4', expected.multiplicand);
  factorRow('Label5', expected.multiplier);
  const d = expected.decimals;
  const rows = expected.partialRows;
  if (shown.rule !== (rows > 1)) {
    wrong.push(`the rule is ${shown.rule ? 'shown' : 'hidden'} with ${rows} partial rows`);
  }
  const result = rows === 1 ? shown.cells.Label7 : shown.cells.Label11;
  let highest = -1;
  let digits = '';
  for (let i = result.length - 1; i >= 0; --i) {
    if (result[i] === '') {
      if (highest >= 0) {
        wrong.push(`an empty result cell ${i} below the highest digit`);
      }
      continue;
    }
    if (!/^[0-9]$/.test(result[i])) {
      wrong.push(`result cell ${i} shows "${result[i]}"`);
    }
    highest = highest < 0 ? i : highest;
    digits += result[i];
  }
  if (highest < d) {
    wrong.push('no ones place left of the point');
  }
  if (digits === '' || !/^[0-9]+$/.test(digits) || BigInt(digits) !== BigInt(expected.product)) {
    wrong.push(`the result row reads ${digits}, the product's digits are ${expected.product}`);
  }
  let trailing = true;
  shown.slashes.forEach((slash, i) => {
    trailing = trailing && i < d && result[i] === '0';
    if (slash !== trailing) {
      wrong.push(`slash ${i} is ${slash ? 'shown' : 'missing'}`);
    }
  });
  if (shown.dot !== (d > 0) || shown.lesson !== (d > 0)) {
    wrong.push(`the result dot or "小数点" does not follow ${d} places`);
  }
  // Label3 reads the same value: its digits and its point.
  const [whole, fraction = ''] = shown.product.split('.');
  if (!/^[0-9]+(\.[0-9]+)?$/.test(shown.product) ||
      BigInt(whole + fraction.padEnd(d, '0')) !== BigInt(expected.product) || fraction.length > d) {
    wrong.push(`Label3 shows "${shown.product}"`);
  }
  return wrong;
}

export const printable = (text) => {
  const shown = JSON.stringify(text.length > 24 ? text.slice(0, 24) : text);
  return text.length > 24 ? `${shown}...(${text.length} characters)` : shown;
};

export async function bounded(promise, what) {
  let timer;
  const limit = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`the page stopped answering: ${what}`)), kActionLimitMs);
  });
  try {
    return await Promise.race([promise, limit]);
  } finally {
    clearTimeout(timer);
  }
}

// A failure of seed `seed` in `engine`'s run of `actions` actions, after
// `done` of them (by default as many as `log` holds), with the last entries
// of `log` and the command that runs it again (`file`).
export function replayError(what, {engine, seed, actions, log, done = log.length, file}) {
  return Object.assign(
      new Error(
          `seed ${seed}, after ${done} actions: ${what}\n  last actions:\n    ` +
          `${log.slice(-15).join('\n    ')}\n  again: FOMIRU_ENGINES=${engine.name} ` +
          `FOMIRU_RANDOM_SEED=${seed} ` +
          `FOMIRU_RANDOM_ACTIONS=${actions} node --test ${file}`),
      {replay: true});
}
