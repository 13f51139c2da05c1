// SPDX-License-Identifier: MIT
// A random pupil on the practice page (practice.html), as random.test.mjs
// has one on the demonstration: digits right and wrong, half- and
// full-width, on the asked cell or wherever the focus is, Backspace, ← and
// →, Enter and Space, clicks and taps on the cells (of the asked row and
// elsewhere) and on "=", "クリア", "終了", "小数点" and the fields, texts and
// pairs typed into the fields, viewport sizes across the whole range, "終了"
// and the restart, reloads. After every action the asked digit cell is
// empty or shows the wrong digit typed, in red, and the product waits.
//
// Every so many actions a check: "クリア", a pair the tests' exact oracle
// judged (mostly accepted, some refused), "=", then every ask answered until
// the practice ends, each with tries at random (a digit or a place; the
// second wrong try brings the hint, so every ask ends), by the keyboard or a
// tap on the row, now and then Backspace. The pupil knows the product's
// digits, its point and its strikes from the oracle: each try there must
// get the verdict the oracle gives it; on the other cells it takes the
// page's word and holds it to itself (a hint is none of the digits called
// wrong). It keeps its own account of the asks right at the first try; at
// the end the worksheet is compared with the oracle as the demonstration's
// random pupil compares it, the count of first tries with the account, and
// for a refused pair the board must be empty. A page error, a console error
// or a page that stops answering fails it.
//
// Seeded and bounded: Chromium runs one seed of 600 actions, Firefox and
// WebKit one of 200. FOMIRU_RANDOM_SEED=N runs that seed alone (a failure
// prints its seed and the command), FOMIRU_RANDOM_ACTIONS=N sets the actions
// per seed, in every engine. Taps are clicks where the engine's driver has
// no touch.
import {after, before, describe, it} from 'node:test';

import {allEngines, forEachEngine, openProgram, serve, settled, site, taken} from './harness.mjs';
import {anyText, bounded, compare, generator, judgedPairs, kRows, numberText, printable, replayError, seededPlans, seen, widened} from './randomPupil.mjs';

const kPlans = seededPlans({
  chromium: {seeds: [1705], actions: 600},
  firefox: {seeds: [1702], actions: 200},
  webkit: {seeds: [1709], actions: 200},
});
const kCheckEvery = 40;
// Far more tries than any pair's asks take, each at most twice and a few
// taken back: a practice that goes on past this never ends.
const kMostTries = 400;

// Each process bounded by the longest engine's run: about 50 ms an action
// in Chromium and 120 ms in Firefox and WebKit, the checks' asks included,
// with room.
const kLimitMs = Math.max(...Object.values(kPlans).map((plan) => plan.seeds.length * plan.actions * 800)) + 60000;

let server;

before(async () => {
  server = await serve(site, {limitMs: kLimitMs});
});

after(async () => {
  await server?.stop();
});

const kPointAsk = '答えの小数点の位置をえらんでください';
const kStrikeAsk = '消す 0 をえらんでください';
const kRight = '正しいです';
const kWrong = 'ちがいます、もう一度';
const digitHint = (digit) => `ヒント: ${digit} です`;
const pointHint = (places) => `ヒント: 小数点は右から ${places} けたのところです`;
const strikeHint = (nth) => `ヒント: 右から ${nth} ばんめの 0 です`;
const firstTries = (asks, right) => `1回で正しく書けたのは、${asks} こ中 ${right} こです`;

const kCellCounts = Object.fromEntries(kRows);
const rowOf = (id) => id.replace(/\(\d+\)$/, '');
const indexOf = (id) => Number(/\((\d+)\)$/.exec(id)[1]);
// A point or a strike is asked with where its candidate stands after it.
const kindOf = (label) => (label?.startsWith(kPointAsk) ? 'point' : label?.startsWith(kStrikeAsk) ? 'strike' : 'digit');
// A typed digit as the board writes it: half-width.
const narrowed = (c) => (c >= '０' && c <= '９' ? String.fromCharCode(c.charCodeAt(0) - 0xff10 + 48) : c);

// What the pupil sees of the practice: the asked cell (the one cell with a
// tab index, while it is asked), where the focus is and whether the page
// has it, the texts under the product, the beeps so far, the product, the
// strikes there are, and the text, marks and visibility of each of
// `watched`.
function practiceState(page, watched = []) {
  return page.evaluate((watched) => {
    const node = (id) => document.getElementById(id);
    const marks = (n) => ['wrong', 'hint'].filter((c) => n.classList.contains(c));
    const cell = (n) => ({text: n.textContent, marks: marks(n), shown: !n.hasAttribute('hidden')});
    const asked =
        [...document.querySelectorAll('#Form1 .label[tabindex]')].find((n) => /^Label\d+\(\d+\)$/.test(n.id)) || null;
    let strikes = 0;
    while (node(`Line2(${strikes})`)) {
      ++strikes;
    }
    return {
      ended: !node('ended').hidden,
      focus: document.activeElement ? document.activeElement.id : '',
      pageFocused: document.hasFocus(),
      asked: asked && {id: asked.id, label: asked.getAttribute('aria-label'), ...cell(asked)},
      texts: node('PracticeTexts') ? node('PracticeTexts').textContent : '',
      beeps: FomiruPage.beeps(),
      product: node('Label3') ? node('Label3').textContent : '',
      strikes,
      watched: Object.fromEntries(watched.map((id) => [id, node(id) && cell(node(id))])),
    };
  }, watched);
}

async function runSeed(engine, seed, actions) {
  const random = generator(seed);
  const {usable, refused} = judgedPairs(random);

  const page = await openProgram(engine, new URL('practice.html', server.url).href);
  const touch = !engine.lacks('touch');
  const viewport = (size) => page.setViewport(touch ? {...size, hasTouch: true} : size);
  await viewport({width: 1000, height: 700});
  await settled(page);
  // The actions done, and beside them every answer of the checks.
  const log = [];
  let done = 0;
  const tally = {checks: 0, refusedChecks: 0, asks: 0, rightAtFirst: 0, reloads: 0, restarts: 0};
  const fail = (what) => {
    throw replayError(what, {engine, seed, actions, done, log, file: 'practice-random.test.mjs'});
  };
  // A page that stops answering fails as any other fault, with the seed
  // and the last actions.
  const within = (promise, what) => bounded(promise, what).catch((error) => {
    if (error.replay) {
      throw error;
    }
    fail(error.message);
  });
  const started = async () => {
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
    await settled(page);
  };

  // A character's key on whatever has the focus, as a keyboard sends it,
  // keydown and all. Puppeteer over CDP inserts a character it has no key
  // for as text, with no key event: a full-width digit goes to Chromium as
  // the key event a keyboard in full-width mode sends.
  let keys = null;
  // A digit on the asked cell: now and then a half-width one tapped on the
  // pad, where the keys are switched on only while a digit is asked (so a
  // press of a switched-off key does nothing), and the focus must stay off
  // the key.
  const typeKey = async (c) => {
    if (/^[0-9]$/.test(c) && random.chance(0.25)) {
      const tap = touch && random.chance(0.5);
      await (tap ? page.tap(`[id="PracticeKey${c}"]`) : page.click(`[id="PracticeKey${c}"]`)).catch(() => undefined);
      await settled(page);
      if (await page.evaluate(() => document.activeElement?.classList.contains('pad'))) {
        fail(`the pad's key ${c} kept the focus`);
      }
      return;
    }
    if (engine.name !== 'chromium' || c.charCodeAt(0) < 0x80) {
      await page.keyboard.type(c);
      return;
    }
    keys ??= await page.puppeteer.createCDPSession();
    await keys.send('Input.dispatchKeyEvent', {type: 'keyDown', key: c, text: c, unmodifiedText: c});
    await keys.send('Input.dispatchKeyEvent', {type: 'keyUp', key: c});
  };

  // A click or a tap at the middle of an element, scrolled into view
  // first, on whatever is there: a cell outside the asked row takes no
  // pointer events, and the press lands on what is under it. Nothing when
  // it is hidden.
  const pressAt = async (id, tap) => {
    const at = await page.evaluate((id) => {
      const node = document.getElementById(id);
      if (!node || node.closest('[hidden]') || node.getClientRects().length === 0) {
        return null;
      }
      node.scrollIntoView({block: 'nearest', inline: 'nearest'});
      const box = node.getBoundingClientRect();
      return {x: box.left + box.width / 2, y: box.top + box.height / 2};
    }, id);
    if (at) {
      await (tap ? page.tapAt(at.x, at.y) : page.clickAt(at.x, at.y));
    }
  };

  const typeInto = async (id, text, select = true) => {
    await page.focus(`[id="${id}"]`);
    if (select) {
      await page.$eval(`[id="${id}"]`, (node) => node.select());
    }
    await page.keyboard.type(text);
  };

  const digitTyped = () => widened(random, String(random.int(0, 9)));

  // Every ask of the pair just entered answered until the practice ends;
  // resolves to the asks and how many were right at the first try.
  const answerAll = async (expected) => {
    const d = expected.decimals;
    const resultRow = expected.partialRows === 1 ? 'Label7' : 'Label11';
    // The product's digits down to its ones place; above them only zeros.
    const padded = expected.product.padStart(d + 1, '0');
    const resultDigit = (i) => (i < padded.length ? padded[padded.length - 1 - i] : '0');
    // Each ask as it was first asked (its kind, and a digit's cell), and
    // whether its first try was right.
    const asks = [];
    const first = [];
    let written = 0;
    let wrong = [];
    const judged = (right) => {
      first[written] ??= right;
    };
    // One try, or a Backspace; true once the practice has ended.
    const tryOnce = async () => {
      const now = await practiceState(page);
      if (!now.asked) {
        if (now.focus !== 'Command3') {
          fail(`the practice ended with the focus on "${now.focus}", not "クリア"`);
        }
        return true;
      }
      const {id, label} = now.asked;
      const row = rowOf(id);
      const kind = kindOf(label);
      if (now.focus !== id) {
        fail(`ask ${written} (${id}, "${label}"): the focus is on "${now.focus}"`);
      }
      if (now.product !== '') {
        fail(`ask ${written}: the product shows "${now.product}" before the last ask`);
      }
      asks[written] ??= {kind, id};
      if (asks[written].kind !== kind || (kind === 'digit' && asks[written].id !== id)) {
        fail(`ask ${written} was ${asks[written].kind} at ${asks[written].id}, is now ${kind} at ${id}`);
      }

      if (random.chance(0.04)) {
        log.push(`answer: Backspace on ${id}`);
        await page.keyboard.press('Backspace');
        await settled(page);
        const later = await practiceState(page);
        if (written === 0) {
          if (later.asked?.id !== id || later.texts !== now.texts) {
            fail(`Backspace on the first ask changed it: ${JSON.stringify(later.asked)}, "${later.texts}"`);
          }
          return false;
        }
        --written;
        wrong = [];
        const back = asks[written];
        const where = back.kind === 'digit' ? back.id : null;
        if (!later.asked || kindOf(later.asked.label) !== back.kind || (where && later.asked.id !== where) ||
            later.texts !== '' || (where && (later.asked.text !== '' || later.asked.marks.length > 0))) {
          fail(`Backspace did not ask ${back.kind} ${written} again: ${JSON.stringify(later.asked)}, "${later.texts}"`);
        }
        return false;
      }

      if (kind === 'digit') {
        const known = row === resultRow ? resultDigit(indexOf(id)) : null;
        const typed = known !== null && random.chance(0.4) ? widened(random, known) : digitTyped();
        const digit = narrowed(typed);
        log.push(`answer: ${printable(typed)} on ${id}${known === null ? '' : ` (${known} is right)`}`);
        await typeKey(typed);
        await settled(page);
        const later = await practiceState(page, [id]);
        const cell = later.watched[id];
        const still = later.asked && later.asked.id === id && later.asked.label === label;
        const verdict = still ? 'wrong' : cell.marks.includes('hint') ? 'hint' : 'right';
        const line = later.texts.split('\n')[0];
        const said = `${id} after ${printable(typed)}: "${cell.text}" ${JSON.stringify(cell.marks)}, "${line}", ` +
            `${later.beeps - now.beeps} beeps`;
        if (known !== null && (digit === known) !== (verdict === 'right')) {
          fail(`${said}: ${known} is the product's digit there`);
        }
        if (verdict === 'wrong') {
          if (wrong.length !== 0 || cell.text !== digit || cell.marks.join() !== 'wrong' || line !== kWrong ||
              later.beeps !== now.beeps + 1) {
            fail(`${said}: a wrong try, or nothing`);
          }
          wrong.push(digit);
          judged(false);
          return false;
        }
        if (later.beeps !== now.beeps || !cell.shown) {
          fail(`${said}: an answer that moved on`);
        }
        if (verdict === 'right' && (cell.text !== digit || cell.marks.length > 0 || line !== kRight)) {
          fail(`${said}: a right answer`);
        }
        if (verdict === 'hint' &&
            (wrong.length !== 1 || !/^[0-9]$/.test(cell.text) || cell.text === digit || cell.text === wrong[0] ||
             (known !== null && cell.text !== known) || line !== digitHint(cell.text))) {
          fail(`${said}: the hint after ${wrong.join()}`);
        }
        judged(verdict === 'right');
        wrong = [];
        ++written;
        return false;
      }

      // A place: the point's after d digits, the strikes through the
      // product's trailing zeros after its point, the rightmost first.
      const count = kind === 'point' ? kCellCounts[row] : now.strikes;
      const struck = asks.slice(0, written).filter((ask) => ask.kind === 'strike').length;
      const right = kind === 'point' ? d : struck;
      const place = random.chance(0.4) ? right : random.int(0, count - 1);
      const marker = kind === 'point' ? 'Shape10' : `Line2(${place})`;
      const choice = indexOf(id);
      if (random.chance(0.6)) {
        const key = place > choice ? 'ArrowLeft' : 'ArrowRight';
        const confirm = random.pick(['Enter', ' ']);
        log.push(`answer: ${Math.abs(place - choice)} x ${key}, ${JSON.stringify(confirm)} for the ${kind} at ${
            place} (${right} is right)`);
        for (let i = Math.abs(place - choice); i > 0; --i) {
          await page.keyboard.press(key);
        }
        await settled(page);
        const moved = await practiceState(page);
        if (moved.asked?.id !== `${row}(${place})` || moved.focus !== moved.asked?.id) {
          fail(
              `the ${kind}'s candidate moved to ${moved.asked?.id}, the focus on ${moved.focus}, not ${row}(${place})`);
        }
        await page.keyboard.press(confirm);
      } else {
        const tap = touch && random.chance(0.5);
        log.push(`answer: ${tap ? 'tap' : 'click'} ${row}(${place}) for the ${kind} (${right} is right)`);
        await pressAt(`${row}(${place})`, tap);
      }
      await settled(page);
      const later = await practiceState(page, [marker, kind === 'point' ? 'Shape10' : `Line2(${right})`]);
      const line = later.texts.split('\n')[0];
      const said = `the ${kind} at ${place}: ${JSON.stringify(later.watched)}, "${line}", ${
          later.beeps - now.beeps} beeps, asked ${JSON.stringify(later.asked)}`;
      const answer = later.watched[kind === 'point' ? 'Shape10' : `Line2(${right})`];
      if (place !== right && wrong.length === 0) {
        // Wrong, in red, where the pupil put it (a strike already drawn
        // is the worksheet's and keeps its look).
        const mark = later.watched[marker];
        if (later.beeps !== now.beeps + 1 || line !== kWrong || later.asked?.id !== `${row}(${place})` ||
            (place >= struck && (!mark.shown || mark.marks.join() !== 'wrong'))) {
          fail(`${said}: a wrong try`);
        }
        wrong.push(place);
        judged(false);
        return false;
      }
      if (later.beeps !== now.beeps || !answer.shown) {
        fail(`${said}: an answer that moved on`);
      }
      if (place === right && (line !== kRight || answer.marks.length > 0)) {
        fail(`${said}: a right answer`);
      }
      if (place !== right &&
          (line !== (kind === 'point' ? pointHint(right) : strikeHint(right + 1)) || answer.marks.join() !== 'hint')) {
        fail(`${said}: the hint`);
      }
      if (kind === 'point' && kindOf(later.asked?.label) === 'point') {
        fail(`${said}: the point asked again after its answer`);
      }
      judged(place === right);
      wrong = [];
      ++written;
      return false;
    };
    for (let tries = 0; !(await within(tryOnce(), `ask ${written}`)); ++tries) {
      if (tries > kMostTries) {
        fail(`the asks never came to an end (${written} written)`);
      }
    }
    return {asks: written, right: first.slice(0, written).filter((right) => right).length};
  };

  const check = async () => {
    if ((await practiceState(page)).ended) {
      log.push('check: restart');
      ++tally.restarts;
      await within(page.navigation(() => page.$eval('#restart', (button) => button.click())), 'the restart');
      await started();
    }
    const entry = random.chance(0.12) ? random.pick(refused) : random.pick(usable);
    const [a, b] = entry.pair;
    log.push(`check: "クリア", ${printable(a)} x ${printable(b)}, "="`);
    // "クリア" ends whatever practice and lesson of the point the actions
    // left, before the pair is typed.
    await page.$eval('[id="Command3"]', (button) => button.click());
    await within(settled(page), '"クリア"');
    const pause = await within(
        (async () => {
          await typeInto('Text1', a);
          await typeInto('Text2', b);
          await page.$eval('[id="Command1"]', (button) => button.click());
          return settled(page);
        })(),
        'the check\'s pair');
    if (pause !== null) {
      fail(`${printable(a)} x ${printable(b)}: the practice waits at a ${pause}`);
    }
    const accepted = entry.expected.outcome === 'accepted';
    let account = null;
    if (accepted) {
      account = await answerAll(entry.expected);
    }
    const wrong = compare(entry.expected, await seen(page));
    if (wrong.length > 0) {
      fail(`${printable(a)} x ${printable(b)}: ${wrong.slice(0, 5).join('; ')}`);
    }
    const {texts, asked} = await practiceState(page);
    if (accepted) {
      const told = texts.split('\n').pop();
      if (told !== firstTries(account.asks, account.right)) {
        fail(`${printable(a)} x ${printable(b)}: "${told}", where ${account.right} of ${
            account.asks} asks were right at the first try`);
      }
      tally.asks += account.asks;
      tally.rightAtFirst += account.right;
    } else if (texts !== '' || asked) {
      fail(`${printable(a)} x ${printable(b)}: a refused pair leaves "${texts}", ${asked?.id} asked`);
    }
    ++tally.checks;
    tally.refusedChecks += accepted ? 0 : 1;
  };

  // The free actions, by weight.
  const asked = async () => (await practiceState(page)).asked;
  const kActions = [
    [
      24,
      async () => {
        // A digit, on the asked cell mostly.
        const cell = await asked();
        const typed = digitTyped();
        if (cell && random.chance(0.7)) {
          log.push(`digit ${printable(typed)} on ${cell.id}`);
          await page.focus(`[id="${cell.id}"]`);
        } else {
          log.push(`digit ${printable(typed)} on the focus`);
        }
        await typeKey(typed);
      }
    ],
    [
      5,
      async () => {
        log.push('key Backspace');
        await page.keyboard.press('Backspace');
      }
    ],
    [
      2,
      async () => {
        // The pad's もどす, which does what Backspace does on the asked cell.
        const tap = touch && random.chance(0.5);
        log.push(`${tap ? 'tap' : 'click'} もどす`);
        await (tap ? page.tap('#PracticeTakeBack') : page.click('#PracticeTakeBack')).catch(() => undefined);
      }
    ],
    [
      6,
      async () => {
        const key = random.pick(['ArrowLeft', 'ArrowRight']);
        log.push(`key ${key}`);
        await page.keyboard.press(key);
      }
    ],
    [
      6,
      async () => {
        const key = random.pick(['Enter', ' ']);
        log.push(`key ${JSON.stringify(key)}`);
        await page.keyboard.press(key);
      }
    ],
    [
      12,
      async () => {
        // A cell: of the asked row mostly, else anywhere on the board.
        const cell = await asked();
        let id;
        if (cell && random.chance(0.6)) {
          const row = rowOf(cell.id);
          id = `${row}(${random.int(0, kCellCounts[row] - 1)})`;
        } else {
          const [label, count] = random.pick(kRows);
          id = `${label}(${random.int(0, count - 1)})`;
        }
        const tap = touch && random.chance(0.5);
        log.push(`${tap ? 'tap' : 'click'} ${id}`);
        await pressAt(id, tap);
      }
    ],
    [
      14,
      async () => {
        const id = random.pick([
          'Command1', 'Command1', 'Command1', 'Command3', 'Command3', 'Command5', 'Command5', 'Command2', 'Text1',
          'Text2'
        ]);
        const tap = touch && random.chance(0.3);
        log.push(`${tap ? 'tap' : 'click'} ${id}`);
        await (tap ? page.tap(`[id="${id}"]`) : page.click(`[id="${id}"]`)).catch(() => undefined);
      }
    ],
    [
      8,
      async () => {
        // A pair, one the checks use or any, and "=" or Enter after it.
        const [a, b] = random.chance(0.5) ? random.pick(usable).pair : [numberText(random), numberText(random)];
        const how = random.pick(['"="', 'Enter']);
        log.push(`enter ${printable(a)} x ${printable(b)}, ${how}`);
        await typeInto('Text1', a);
        await typeInto('Text2', b);
        if (how === 'Enter') {
          // Enter in the multiplier's field moves the focus to "=", which
          // the next Enter presses once the module has moved it.
          await page.keyboard.press('Enter');
          await taken(page);
          await page.keyboard.press('Enter');
        } else {
          await page.click('[id="Command1"]');
        }
      }
    ],
    [
      9,
      async () => {
        const text = anyText(random);
        const field = random.pick(['Text1', 'Text2', null]);
        log.push(`type ${printable(text)} into ${field || 'the focus'}`);
        if (field) {
          await typeInto(field, text, random.chance(0.5));
        } else {
          await page.keyboard.type(text);
        }
      }
    ],
    [
      5,
      async () => {
        const back = random.chance(0.5);
        log.push(`key ${back ? 'Shift+Tab' : 'Tab'}`);
        if (back) {
          await page.keyboard.down('Shift');
          await page.keyboard.press('Tab');
          await page.keyboard.up('Shift');
        } else {
          await page.keyboard.press('Tab');
        }
      }
    ],
    [
      5,
      async () => {
        const narrowest = Math.max(100, engine.narrowest);
        const size = random.chance(0.2) ? {width: random.pick([narrowest, 3840]), height: random.pick([80, 2160])} :
                                          {width: random.int(narrowest, 3840), height: random.int(80, 2160)};
        log.push(`viewport ${size.width} x ${size.height}`);
        await viewport(size);
      }
    ],
    [
      2,
      async () => {
        log.push('reload');
        ++tally.reloads;
        await page.reload();
        await started();
      }
    ],
  ];
  const kWeights = kActions.reduce((sum, [weight]) => sum + weight, 0);

  const act = async () => {
    const now = await practiceState(page);
    if (now.ended) {
      // The ended page has its restart button alone, with the focus, unless
      // Tab took the focus out of the page, to the browser's own controls,
      // which then take the keys: that pupil clicks.
      let how = random.pick(touch ? ['click', 'tap', 'Enter', ' '] : ['click', 'Enter', ' ']);
      if (how.length === 1 || how === 'Enter') {
        how = now.focus === 'restart' && now.pageFocused ? how : 'click';
      }
      log.push(`restart by ${JSON.stringify(how)}`);
      ++tally.restarts;
      await page.navigation(
          () =>
              (how === 'click'   ? page.click('#restart') :
                   how === 'tap' ? page.tap('#restart') :
                                   page.keyboard.press(how)));
      await started();
      return;
    }
    let pick = random.int(0, kWeights - 1);
    for (const [weight, action] of kActions) {
      if (pick < weight) {
        await action();
        return;
      }
      pick -= weight;
    }
  };

  // What holds after any action: an asked digit cell is empty or shows the
  // wrong digit typed, in red, and the product waits for the last ask.
  const holds = async () => {
    const now = await practiceState(page);
    if (now.ended || !now.asked) {
      return;
    }
    const {id, label, text, marks, shown} = now.asked;
    if (!shown || now.product !== '') {
      fail(`${id} asked ${shown ? 'with the product shown' : 'while hidden'}`);
    }
    if (kindOf(label) === 'digit' &&
        !((text === '' && marks.length === 0) || (/^[0-9]$/.test(text) && marks.join() === 'wrong'))) {
      fail(`the asked ${id} shows "${text}" ${JSON.stringify(marks)}`);
    }
  };

  for (; done < actions; ++done) {
    await within(act(), log[log.length - 1] || 'the first action');
    // Each action taken before the next, a lesson of the point left playing.
    await within(taken(page), 'after ' + (log[log.length - 1] || 'the first action'));
    const errors = await page.errors();
    if (errors.length > 0) {
      fail(`the page reported: ${errors.slice(0, 3).join(' | ')}`);
    }
    await holds();
    if ((done + 1) % kCheckEvery === 0) {
      await check();
    }
  }
  await check();
  const errors = await page.errors();
  if (errors.length > 0) {
    fail(`the page reported: ${errors.slice(0, 3).join(' | ')}`);
  }
  await page.close();
  return tally;
}

forEachEngine(
    allEngines, (engine) => describe('practice random pupil', () => {
                  const {seeds, actions} = kPlans[engine.name];
                  for (const seed of seeds) {
                    it(`seed ${seed}: ${actions} actions, a whole practice checked every ${kCheckEvery}`, async () => {
                      const started = Date.now();
                      const result = await runSeed(engine, seed, actions);
                      const seconds = ((Date.now() - started) / 1000).toFixed(1);
                      console.log(
                          `${engine.name} seed ${seed}: ${actions} actions in ${seconds} s; ${result.checks} checks ` +
                          `(${result.refusedChecks} of them on refused pairs, ${result.asks} asks answered, ` +
                          `${result.rightAtFirst} right at the first try), ${result.reloads} reloads, ` +
                          `${result.restarts} restarts after "終了"`);
                    });
                  }
                }), {processLimitMs: kLimitMs});
