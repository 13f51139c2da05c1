// SPDX-License-Identifier: MIT
// What every browser test needs: the built site served on the loopback
// address by Python's http.server, and Debian's Chromium driven headless.
// Each process is bounded in time and ended by its own id, also when a test
// fails.
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import net from 'node:net';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = path.resolve(process.env.FOMIRU_SITE || path.join(here, '../../../build-web/web/site'));
const chromium = process.env.FOMIRU_CHROMIUM || '/usr/bin/chromium';
// No process a test starts lives longer than this.
const kProcessLimitMs = 120000;

const children = new Set();
function endAll() {
  for (const child of children) {
    try {
      process.kill(child.pid, 'SIGKILL');
    } catch {
      // Already gone.
    }
  }
  children.clear();
}
process.on('exit', endAll);
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    endAll();
    process.exit(1);
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function waitForPort(port, deadline) {
  while (Date.now() < deadline) {
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => {
        socket.end();
        resolve(true);
      });
      socket.once('error', () => resolve(false));
    });
    if (open) {
      return;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`no server on port ${port}`);
}

function track(child, limitMs = kProcessLimitMs) {
  children.add(child);
  const limit = setTimeout(() => {
    try {
      process.kill(child.pid, 'SIGKILL');
    } catch {
      // Already gone.
    }
  }, limitMs);
  limit.unref();
  child.once('exit', () => {
    clearTimeout(limit);
    children.delete(child);
  });
}

// Serves the site; returns its address and a stop that ends the server.
export async function serve(root = site, limitMs = kProcessLimitMs) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', root],
                       {stdio: 'ignore'});
  track(server, limitMs);
  await waitForPort(port, Date.now() + 10000);
  return {
    url: `http://127.0.0.1:${port}/`,
    async stop() {
      if (server.exitCode === null && server.signalCode === null) {
        process.kill(server.pid, 'SIGTERM');
        await once(server, 'exit');
      }
    },
  };
}

export const fileUrl = pathToFileURL(path.join(site, 'fomiru.html')).href;

// A test that needs the browser longer (a long random run) gives its own
// bound.
export async function launch(limitMs = kProcessLimitMs) {
  const args = ['--disable-gpu', '--no-first-run', '--no-default-browser-check', '--mute-audio',
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) {
    // Chromium refuses to run as root inside its sandbox.
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args,
    protocolTimeout: 60000,
    timeout: 30000,
  });
  const child = browser.process();
  if (child) {
    track(child, limitMs);
  }
  return browser;
}

// A page of the program at `url` with the viewport of a laptop screen,
// once the module has laid out the board and put the focus in Text1.
export async function openProgram(browser, url, viewport = {width: 1000, height: 700}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(20000);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      errors.push(message.text());
    }
  });
  page.errors = errors;
  await page.setViewport(viewport);
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
  return page;
}

// The texts of the cells of a row (by its label array), highest cell first,
// the empty cells above the highest digit left out, an empty cell as "_".
export async function rowText(page, label, count) {
  return page.evaluate((label, count) => {
    let text = '';
    for (let i = count - 1; i >= 0; --i) {
      const cell = document.getElementById(`${label}(${i})`);
      const shown = cell && !cell.hasAttribute('hidden') ? cell.textContent : '';
      if (shown === '' && text === '') {
        continue;
      }
      text += shown === '' ? '_' : shown;
    }
    return text;
  }, label, count);
}

export async function textOf(page, id) {
  return page.$eval(`[id="${id}"]`, (node) => (node.value !== undefined && node.tagName === 'INPUT' ? node.value : node.textContent));
}

export async function visible(page, id) {
  return page.$eval(`[id="${id}"]`, (node) => !node.hasAttribute('hidden'));
}

export async function focused(page) {
  return page.evaluate(() => {
    const node = document.activeElement;
    if (!node) {
      return '';
    }
    return node.id || (node.closest('[id]') ? node.closest('[id]').id : '');
  });
}

export async function click(page, id) {
  await page.click(`[id="${id}"]`);
}

// Types into a field as a pupil would: focus, select all, keys.
export async function typeInto(page, id, text) {
  await page.focus(`[id="${id}"]`);
  await page.$eval(`[id="${id}"]`, (node) => node.select());
  await page.keyboard.type(text);
}
