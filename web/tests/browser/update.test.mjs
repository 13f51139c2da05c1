// SPDX-License-Identifier: MIT
// Updates of the installed page as a school's host and its pupils meet
// them: the upgrade from the previous release (as it was built) with one
// tab, two tabs and a tab in the middle of a lesson; deployments that go
// wrong on the host (a file missing, a server error, a dropped connection,
// a half-written file, an answer cut short without a length, an old
// index.html beside a new worker, a second refusal before the retry); the
// check for a new build on every load; a cache that lost files; two
// folders of one origin on different releases; and the practice, kept as a
// group of its own from its first open on. After each: the device runs one
// whole build, works offline, and takes the complete deployment within two
// loads of it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {isDeepStrictEqual} from 'node:util';

import {activeIs, cacheContents, changedBuild, controlled, deploy, keptFiles, madeOf, namesIn, practises, previousRelease, started, untilHolds, workerOf, works} from './deployment.mjs';
import {allEngines, click, forEachEngine, site, textOf} from './harness.mjs';
import {Host} from './host.mjs';

let root;
let second;
let release;

before(() => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'fomiru-update-'));
  second = changedBuild(root);
  release = previousRelease(root);
});

after(() => {
  if (root) {
    fs.rmSync(root, {recursive: true, force: true});
  }
});

// The 88.88 × 0.888 of the ordered mode, gate by gate, as the worksheet's
// rows read ("row1|row2|row3|rule|sum"), in a page of either release
// (the previous one tells its tests nothing, so each step waits for the
// worksheet it should show).
const kGates = ['71104||||', '71104|71104|||', '71104|71104|71104|rule|', '71104|71104|71104|rule|7892544'];

// Puts a reader of the worksheet into the page, for untilWorksheet.
function readsWorksheet(page) {
  return page.evaluate(() => {
    const row = (label, count) => {
      let text = '';
      for (let i = count - 1; i >= 0; --i) {
        const cell = document.getElementById(`${label}(${i})`);
        const shown = cell && !cell.hasAttribute('hidden') ? cell.textContent : '';
        if (shown !== '' || text !== '') {
          text += shown === '' ? '_' : shown;
        }
      }
      return text;
    };
    globalThis.testWorksheet = () => {
      const line = document.getElementById('Line3');
      return [
        row('Label7', 7), row('Label9', 5), row('Label13', 5), line && !line.hasAttribute('hidden') ? 'rule' : '',
        row('Label11', 7)
      ].join('|');
    };
  });
}

const untilWorksheet = (page, expected) =>
    page.waitForFunction((expected) => globalThis.testWorksheet() === expected, {timeout: 15000}, expected);

// Leaves the page in the middle of a lesson: the pair entered, the first
// gate passed, "次へ" waiting for the next.
async function midLesson(page) {
  await page.front();
  await readsWorksheet(page);
  for (const [id, text] of [['Text1', '88.88'], ['Text2', '0.888']]) {
    await page.focus(`[id="${id}"]`);
    await page.$eval(`[id="${id}"]`, (node) => node.select());
    await page.keyboard.type(text);
    await page.waitForFunction((id, text) => document.getElementById(id).value === text, {}, id, text);
  }
  await click(page, 'Command1');
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'Command4');
  await click(page, 'Command4');
  await untilWorksheet(page, kGates[0]);
}

async function finishLesson(page) {
  await page.front();
  for (const gate of kGates.slice(1)) {
    await click(page, 'Command4');
    await untilWorksheet(page, gate);
  }
  assert.equal(await textOf(page, 'Label3'), '78.92544');
  await page.waitForFunction(() => !document.getElementById('Label3').hasAttribute('hidden'));
}

// Loads the page until it is wholly `build` (a build's folder), at most
// `loads` times; each load must be wholly one of `builds` ([folder, what
// its page is made of]). Resolves to the number of loads.
async function loadUntil(page, build, builds, loads, url) {
  await page.front();
  for (let load = 1; load <= loads; ++load) {
    await page.reload();
    await started(page);
    const made = await madeOf(page);
    const whole = builds.find(([, names]) => isDeepStrictEqual(names, made));
    assert.ok(whole, `load ${load} is no whole build: ${JSON.stringify(made)}`);
    if (whole[0] === build) {
      return load;
    }
    if (load < loads) {
      // The deployment found by this load takes over before the next.
      await activeIs(page, build, url, {clean: false});
    }
  }
  return assert.fail(`not ${build} after ${loads} loads`);
}

// Offline, the page loads whole from the worker's cache, as `names` says.
async function offline(host, page, names) {
  await page.front();
  await host.offline();
  try {
    await page.reload();
    await started(page);
    assert.deepEqual(await madeOf(page), names);
  } finally {
    await host.online();
  }
}

forEachEngine(allEngines, (engine) => {
  // The site of `build` served from root/folder and visited once: the page
  // controlled by its worker, the cache whole. Then `body` with the host,
  // the page and the folder served; the browser context and the host end
  // after it, whatever it did.
  const installed = async (folder, build, body) => {
    const served = path.join(root, folder);
    deploy(build, served, 5);
    const host = await Host.start(served);
    const context = await engine.context();
    try {
      const page = await context.open(host.url);
      await started(page);
      await controlled(page);
      await activeIs(page, build, host.url);
      await body({host, page, served});
    } finally {
      await context.close();
      await host.stop();
    }
  };

  const kPractice = 'practice.html';
  // The practice's page opened at the folder's address, started, and kept
  // by the worker with every file of the practice.
  const openPractice = async (page, host, build) => {
    await page.front();
    await page.goto(host.url + kPractice);
    await started(page);
    await untilHolds(page, workerOf(build).cache(host.url), keptFiles(build, host.url, {practice: true}));
  };
  // Offline, the practice's page and fomiru's both start from the cache,
  // each its own build's, and answer.
  const bothOffline = async (host, page, build, second = false) => {
    await host.offline();
    try {
      await page.goto(host.url + kPractice);
      await started(page);
      assert.deepEqual(await madeOf(page), namesIn(build, second, kPractice));
      await practises(page);
      await page.goto(host.url);
      await started(page);
      assert.deepEqual(await madeOf(page), namesIn(build, second));
      await works(page);
    } finally {
      await host.online();
    }
  };

  describe('a first visit', () => {
    // The page's fetches; then the worker's install, which takes the
    // hashed files from the browser's HTTP cache (or has the host confirm
    // that the copy there is current) and checks them.
    const visit = (check) => installed('first', site, async ({host, page}) => {
      const hashed = workerOf(site).files.filter((name) => /\.[0-9a-f]{16}\./.test(name));
      assert.deepEqual(
          Object.fromEntries(hashed.map((name) => [name, check(host, name)])),
          Object.fromEntries(hashed.map((name) => [name, 1])));
      // The practice is its own page's, which this visit never opens: not
      // one of its files is asked for, by the page or by the worker.
      assert.deepEqual(host.log.filter((entry) => /^\/practice\./.test(entry)), []);
      assert.deepEqual(await page.errors(), []);
    });
    it('the page asks once for each file whose name carries its hash, the module among them',
       () => visit((host, name) => host.askedByPages(name)));
    // Every file of the site, the page and its icons too, which the page
    // loads before the worker asks for them: index.html is the folder's
    // own address under its other name.
    it('the host sends every file of the site once, the worker\'s install included',
       {skip: engine.lacks('workerHttpCache')},
       () => installed('first', site, async ({host}) => {
         const files = workerOf(site).files.filter((name) => name !== 'index.html');
         const sent = (name) =>
             host.sentWhole(name === './' ? '' : name) + (name === './' ? host.sentWhole('index.html') : 0);
         assert.deepEqual(
             Object.fromEntries(files.map((name) => [name, sent(name)])),
             Object.fromEntries(files.map((name) => [name, 1])));
         // And the worker's own script.
         assert.equal(host.sent.length, files.length + 1, `sent: ${host.sent.join(' ')}`);
       }));
  });

  describe('the upgrade from the previous release', () => {
    const ways = [
      {name: 'one tab', tabs: 1},
      {name: 'two tabs', tabs: 2},
      {name: 'a tab left in the middle of a lesson', tabs: 2, lesson: true},
    ];
    for (const way of ways) {
      it(`${way.name}: the page is the new build within two loads, and the old cache goes`, async () => {
        const served = path.join(root, 'upgrade');
        deploy(release, served, 5);
        const host = await Host.start(served);
        const context = await engine.context();
        try {
          const tabs = [];
          for (let i = 0; i < way.tabs; ++i) {
            const tab = await context.open(host.url);
            await started(tab);
            await controlled(tab);
            tabs.push(tab);
          }
          const old = namesIn(release);
          assert.deepEqual(await madeOf(tabs[0]), old);
          if (way.lesson) {
            await midLesson(tabs[1]);
          }

          deploy(site, served, 2);
          const page = tabs[0];
          const loads = await loadUntil(page, site, [[release, old], [site, namesIn(site)]], 2, host.url);
          await activeIs(page, site, host.url);
          // The other tab goes on with its own build: the lesson ends right.
          if (way.lesson) {
            await finishLesson(tabs[1]);
            assert.deepEqual(await madeOf(tabs[1]), old);
            assert.deepEqual(await tabs[1].errors(), []);
          } else if (tabs[1]) {
            assert.equal(await loadUntil(tabs[1], site, [[site, namesIn(site)]], 1, host.url), 1);
          }
          await works(page);
          const contents = await cacheContents(page);
          assert.deepEqual(contents, {[workerOf(site).cache(host.url)]: keptFiles(site, host.url)});
          await offline(host, page, namesIn(site));
          assert.deepEqual(await page.errors(), []);
          assert.ok(loads <= 2);
        } finally {
          await context.close();
          await host.stop();
        }
      });
    }
  });

  describe('a deployment that goes wrong', () => {
    // What the host serves of the new build, and how each goes wrong: files
    // the older build does not have (the module's loader and the style are
    // the second build's own), since one it has under the same name is
    // taken, checked, from the browser's HTTP cache.
    const loader = () => workerOf(second).files.find((name) => /^fomiru\.[0-9a-f]{16}\.js$/.test(name));
    const style = () => workerOf(second).files.find((name) => name.endsWith('.css'));
    const truncate = (name) => (served) => {
      const file = path.join(served, name());
      fs.truncateSync(file, Math.floor(fs.statSync(file).size / 2));
    };
    const oldIndex = (served) => fs.copyFileSync(path.join(site, 'index.html'), path.join(served, 'index.html'));
    // Each case: the deployments the device meets before the whole one, each
    // with the host's faults or a change to the files served.
    const cases = [
      {name: 'a file missing (404)', attempts: [{faults: () => [[loader(), 'missing']]}]},
      {name: 'a server error (500)', attempts: [{faults: () => [[style(), 'error']]}]},
      {name: 'a connection dropped half way', attempts: [{faults: () => [[loader(), 'dropped']]}]},
      {name: 'an answer cut short without a length', attempts: [{faults: () => [[loader(), 'cut']]}]},
      {name: 'a file half written', attempts: [{change: truncate(loader)}]},
      {name: 'index.html not yet replaced', attempts: [{change: oldIndex}]},
      {
        name: 'two refused installs, then the retry',
        attempts:
            // The page at the folder's address, which index.html is kept from.
            [{faults: () => [['', 'cut']]}, {faults: () => [[style(), 'missing'], ['icon.svg', 'dropped']]}]
      },
    ];
    for (const c of cases) {
      it(`${c.name}: the device keeps a whole build, offline too, and takes the deployment once it is whole`,
         () => installed('faults', site, async ({host, page, served}) => {
           const builds = [[site, namesIn(site)], [second, namesIn(second, true)]];
           // Each refused attempt: the page's load finds the new worker, which
           // asks for the files of its list, and is refused.
           for (const attempt of c.attempts) {
             deploy(second, served, 2);
             attempt.change?.(served);
             host.clearFaults();
             for (const [name, kind] of attempt.faults?.() ?? []) {
               host.fault(name, kind);
             }
             const mark = host.log.length;
             await loadUntil(page, site, builds, 1, host.url);
             await untilInstalling(host, mark, workerOf(second).files);
             await page.waitForFunction(async () => {
               const registration = await navigator.serviceWorker.getRegistration();
               return !registration.installing && !registration.waiting;
             }, {timeout: 30000, polling: 100});
             await activeIs(page, site, host.url);
             await offline(host, page, namesIn(site));
           }

           // The host has the whole deployment now.
           host.clearFaults();
           deploy(second, served, 2);
           assert.ok(await loadUntil(page, second, builds, 2, host.url) <= 2);
           await activeIs(page, second, host.url);
           await works(page);
           const contents = await cacheContents(page);
           assert.deepEqual(contents, {[workerOf(second).cache(host.url)]: keptFiles(second, host.url)});
           await offline(host, page, namesIn(second, true));
           assert.deepEqual(await page.errors(), []);
         }));
    }
  });

  describe('the check for a new build', () => {
    it('is made by every load, also after a visit to another page of the folder',
       () => installed('check', site, async ({host, page, served}) => {
         await page.goto(host.url + 'other.html');
         await page.goto(host.url);
         await started(page);
         // Each load asks the host for the worker, whatever the browser's own
         // schedule of checks.
         for (let load = 1; load <= 3; ++load) {
           const mark = host.log.length;
           await page.reload();
           await started(page);
           await untilAsked(host, mark, 'sw.js', `load ${load}`);
         }
         deploy(second, served, 2);
         const builds = [[site, namesIn(site)], [second, namesIn(second, true)]];
         assert.ok(await loadUntil(page, second, builds, 2, host.url) <= 2);
         await activeIs(page, second, host.url);
       }));
  });

  describe('a cache that lost files', () => {
    // What each case takes out of the cache of a device that has (`opened`)
    // or has not opened the practice, and whether the next load is
    // `offline`; then what the cache holds (the practice with `practice`).
    const fomirus = () => workerOf(site).files.filter((name) => /\.(wasm|woff2)$|^\.\/$|^NOTICE/.test(name));
    const practiceWasm = () => workerOf(site).practice.filter((name) => name.endsWith('.wasm'));
    const cases = [
      {name: 'fomiru\'s files', lost: fomirus, practice: false},
      {
        name: 'fomiru\'s files and the practice\'s module, on a device that opened it',
        opened: true,
        lost: () => [...fomirus(), ...practiceWasm()],
        practice: true
      },
      {name: 'practice.html, its module left', opened: true, lost: () => [kPractice], practice: true},
      // Offline the practice cannot be made whole: what is left of it goes,
      // so that no practice.html stays without its module.
      {
        name: 'the practice\'s module, the next load offline',
        opened: true,
        lost: practiceWasm,
        offline: true,
        practice: false
      },
    ];
    for (const c of cases) {
      const outcome = c.practice || !c.opened ? 'gets them back, checked, on the next load' :
                                                'what is left of the practice goes on the next load';
      it(`${c.name}: ${outcome}, and works offline again`,
         () => installed('lost', site, async ({host, page}) => {
           if (c.opened) {
             await openPractice(page, host, site);
             await page.goto(host.url);
             await started(page);
           }
           const own = workerOf(site).cache(host.url);
           await page.evaluate(async (own, lost) => {
             const cache = await caches.open(own);
             await Promise.all(lost.map((name) => cache.delete(name)));
           }, own, c.lost());
           const kept = keptFiles(site, host.url, {practice: c.practice});
           if (c.offline) {
             await host.offline();
           }
           try {
             await page.reload();
             await started(page);
             await untilHolds(page, own, kept);
             assert.deepEqual(await cacheContents(page), {[own]: kept});
             if (c.offline) {
               await works(page);
             }
           } finally {
             if (c.offline) {
               await host.online();
             }
           }
           if (c.practice) {
             await bothOffline(host, page, site);
           } else {
             await offline(host, page, namesIn(site));
           }
           assert.deepEqual(await page.errors(), []);
         }));
    }
  });

  describe('the practice, a group of its own', () => {
    const asked = (host, mark) => host.log.slice(mark).filter((entry) => /^\/practice\./.test(entry));

    it('opened once online, it starts offline, and fomiru\'s page too',
       () => installed('practice', site, async ({host, page}) => {
         await openPractice(page, host, site);
         assert.deepEqual(
             await cacheContents(page),
             {[workerOf(site).cache(host.url)]: keptFiles(site, host.url, {practice: true})});
         await bothOffline(host, page, site);
         assert.deepEqual(await page.errors(), []);
       }));

    // An update keeps the practice where the device had it, and fetches
    // none of it where it had not.
    const devices = [
      {name: 'a device that opened the practice', opened: true},
      {name: 'a device that never opened it', opened: false},
    ];
    for (const device of devices) {
      it(`an update on ${device.name}: the new build keeps the practice only if the old one had it`,
         () => installed('practice-update', site, async ({host, page, served}) => {
           if (device.opened) {
             await openPractice(page, host, site);
             await page.goto(host.url);
             await started(page);
           }
           const mark = host.log.length;
           deploy(second, served, 2);
           const builds = [[site, namesIn(site)], [second, namesIn(second, true)]];
           assert.ok(await loadUntil(page, second, builds, 2, host.url) <= 2);
           await activeIs(page, second, host.url);
           const own = workerOf(second).cache(host.url);
           assert.deepEqual(await cacheContents(page), {[own]: keptFiles(second, host.url, {practice: device.opened})});
           if (device.opened) {
             await bothOffline(host, page, second, true);
           } else {
             assert.deepEqual(asked(host, mark), []);
             await offline(host, page, namesIn(second, true));
           }
           assert.deepEqual(await page.errors(), []);
         }));
    }

    // The practice's first open meets a host that answers one of its files
    // wrongly: none of it is kept, fomiru goes on offline, and the next
    // open once the host is right keeps it whole.
    const wasm = () => workerOf(site).practice.find((name) => name.endsWith('.wasm'));
    const faults = [
      {name: 'its module refused (404)', faults: () => [[wasm(), 'missing']]},
      {name: 'its module cut short without a length', faults: () => [[wasm(), 'cut']]},
      {name: 'its module dropped half way', faults: () => [[wasm(), 'dropped']]},
      {
        name: 'practice.html of another build',
        change: (served) => fs.copyFileSync(path.join(second, kPractice), path.join(served, kPractice))
      },
    ];
    for (const c of faults) {
      it(`a first open with ${c.name}: none of the practice is kept, and a later open keeps it whole`,
         () => installed('practice-faults', site, async ({host, page, served}) => {
           c.change?.(served);
           for (const [name, kind] of c.faults?.() ?? []) {
             host.fault(name, kind);
           }
           const mark = host.byWorker.length;
           await page.goto(host.url + kPractice);
           // The worker has asked for every file of the practice, and been
           // refused one: nothing of it is kept.
           await untilWorkerAsked(host, mark, workerOf(site).practice);
           const own = workerOf(site).cache(host.url);
           await untilHolds(page, own, keptFiles(site, host.url));
           await page.goto(host.url);
           await started(page);
           await offline(host, page, namesIn(site));
           assert.deepEqual(await cacheContents(page), {[own]: keptFiles(site, host.url)});

           host.clearFaults();
           deploy(site, served, 5);
           const seen = (await page.errors()).length;
           await openPractice(page, host, site);
           assert.deepEqual(await cacheContents(page), {[own]: keptFiles(site, host.url, {practice: true})});
           await bothOffline(host, page, site);
           assert.deepEqual((await page.errors()).slice(seen), []);
         }));
    }
  });

  describe('two folders of one origin', () => {
    it('one on the previous release, one on today\'s: each works offline', async () => {
      const served = path.join(root, 'folders');
      fs.rmSync(served, {recursive: true, force: true});
      fs.mkdirSync(served);
      deploy(release, path.join(served, 'a'), 5);
      deploy(release, path.join(served, 'b'), 5);
      const host = await Host.start(served);
      const context = await engine.context();
      try {
        // Both folders on the previous release share its cache's name.
        const pages = {};
        for (const folder of ['a', 'b']) {
          pages[folder] = await context.open(`${host.url}${folder}/`);
          await started(pages[folder]);
          await controlled(pages[folder]);
        }
        deploy(site, path.join(served, 'b'), 2);
        const url = `${host.url}b/`;
        await loadUntil(pages.b, site, [[release, namesIn(release)], [site, namesIn(site)]], 2, url);
        await activeIs(pages.b, site, url);
        await host.offline();
        try {
          for (const [folder, names] of [['a', namesIn(release)], ['b', namesIn(site)]]) {
            await pages[folder].front();
            await pages[folder].reload();
            await started(pages[folder]);
            assert.deepEqual(await madeOf(pages[folder]), names, folder);
          }
        } finally {
          await host.online();
        }
        assert.deepEqual(await pages.b.errors(), []);
      } finally {
        await context.close();
        await host.stop();
      }
    });
  });
}, {processLimitMs: 1200000});

// Until the host has been asked for `name` since `mark`.
async function untilAsked(host, mark, name, when) {
  const deadline = Date.now() + 15000;
  while (host.requested(name, mark) === 0) {
    if (Date.now() > deadline) {
      throw new Error(`${when}: the host was not asked for ${name}, only for ${host.log.slice(mark).join(' ')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Until an install of the new worker has begun since `mark`: the host has
// been asked for sw.js and then for one of the files of its list.
async function untilInstalling(host, mark, files) {
  const deadline = Date.now() + 30000;
  const paths = files.filter((name) => name !== './');
  for (;;) {
    const checked = host.log.indexOf('/sw.js', mark);
    if (checked >= 0 && paths.some((name) => host.requested(name, checked) > 0)) {
      return;
    }
    if (Date.now() > deadline) {
      throw new Error(`no install began: the host was asked for ${host.log.slice(mark).join(' ')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// Until the worker has asked the host for each of `files` since `mark` (an
// index into the host's byWorker).
async function untilWorkerAsked(host, mark, files) {
  const deadline = Date.now() + 30000;
  while (!files.every((name) => host.byWorker.slice(mark).includes('/' + name))) {
    if (Date.now() > deadline) {
      throw new Error(`the worker did not ask for ${files.join(' ')}, only for ${host.byWorker.slice(mark).join(' ')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}
