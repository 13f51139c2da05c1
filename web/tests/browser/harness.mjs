// SPDX-License-Identifier: MIT
// What every browser test needs: the built site served on the loopback
// address by Python's http.server, and the three engines school devices use,
// each behind one small page API:
//   chromium  Debian's Chromium, headless, puppeteer-core over CDP;
//   firefox   Debian's Firefox ESR, headless, puppeteer-core over WebDriver
//             BiDi;
//   webkit    Debian's WebKitWebDriver driving MiniBrowser on an Xvfb of its
//             own, selenium-webdriver over classic WebDriver.
//
// A test file declares its engines in one line, and its tests go inside:
//   forEachEngine(allEngines, (engine) => { describe(...); it(...); });
//   forEachEngine(['chromium'], (engine) => ...);   // a check only CDP makes
// Each engine is then a suite of its own, named after it, whose browser
// starts before its first test and ends after its last. A test that one
// engine's driver cannot make is skipped there by name, the reason shown:
//   it('reacts to a tap', {skip: engine.lacks('touch')}, async () => ...);
// FOMIRU_ENGINES=firefox,webkit runs only those engines.
//
// The page (openProgram, engine.open, context.open): goto, reload, title,
// evaluate, $eval, waitForFunction, click, tap, clickAt and tapAt (at a
// point of the viewport, in CSS pixels; clickAt(x, y, {count}) a double or
// triple click), dragAt(from, to) (the mouse held down from one point to
// another), focus, keyboard.type/press/down/up, setViewport, screenshot (a
// PNG), pdf, errors(), close, with puppeteer's meanings, and
// navigation(action) for a navigation that `action` starts (a click that
// reloads); setViewport's `screen` ({width, height}, CDP only) keeps the
// screen that size while the viewport changes, as an on-screen keyboard
// does; front() brings its tab to the front (a tab behind another renders
// no frames); goto resolves to the response where the driver gives one
// (puppeteer), else to null; under puppeteer the page itself is
// page.puppeteer (for CDP, engine.browser is the browser).
// engine.context() is a fresh browser context, as a first visit sees the
// site: a puppeteer browser context, a new WebDriver session.
// engine.forcedColours({scheme: 'light' or 'dark'}) is a context whose pages
// are in a forced-colours mode; engine.trackpadTablet() one whose pages are
// on a touch screen with a trackpad (an iPad's keyboard case);
// engine.tooNarrow(width) says why a viewport that narrow cannot be.
// engine.screenReader() is a context whose pages a screen reader can read:
// its tree(page) is the page's accessibility tree as the engine gives it to
// assistive technology, {protocol: 'cdp', nodes} from Chromium over CDP,
// {protocol: 'atspi', root} from Firefox and WebKit over AT-SPI, each of
// them started for it on an Xvfb and a D-Bus session bus of their own; its
// act(page, role, name) does the action of the control of that role (the
// engine's name of it) and name, as a screen reader's "activate" does.
//
// A test waits for the state it expects, never for a time: settled(page)
// once the module has taken everything the test did and waits for the
// pupil (or at a gate), taken(page) the same inside a timed pause too, or a
// waitForFunction for the exact change expected.
//
// Each process is bounded in time and ended with its process group, also
// when a test fails. A file whose tests run longer asks for a longer bound
// for its engine's processes, and its server's:
//   forEachEngine(allEngines, body, {processLimitMs: 900000});
//   serve(site, {limitMs: 900000});
import {execFile, spawn} from 'node:child_process';
import {once} from 'node:events';
import {mkdtemp, rm} from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {promisify} from 'node:util';
import puppeteer from 'puppeteer-core';
import {Builder, By, Key, Origin} from 'selenium-webdriver';

const execFileAsync = promisify(execFile);
const here = path.dirname(fileURLToPath(import.meta.url));
export const site = path.resolve(process.env.FOMIRU_SITE || path.join(here, '../../../build-web/web/site'));
export const fileUrl = pathToFileURL(path.join(site, 'fomiru.html')).href;
// No process a test starts lives longer than this, unless its file asks for
// more: a browser lives for one test file in one engine.
const kProcessLimitMs = 300000;

const kLaptop = {
  width: 1000,
  height: 700
};

// What each engine's driver cannot do, with the reason a skipped test shows.
// A 'response' is a navigation's HTTP response (its status); 'workerResponse'
// says whether the service worker answered it; 'workerHttpCache' is the
// browser's HTTP cache, as the page filled it, for the worker's fetches.
const kNoCdp = 'only Chromium speaks the DevTools protocol';
const kNoMobile = 'its driver cannot emulate a mobile device (a viewport meta tag honoured, a touch screen\'s ' +
    'pointer and touch points, a screen apart from the viewport)';
const kNoIme =
    'an input method\'s composition is driven over CDP (Input.imeSetComposition), which only Chromium speaks';
const kEngines = {
  chromium: {
    driver: 'puppeteer',
    lacks: {accessibleAction: 'its accessibility tree is read over CDP, which does no action of a control\'s'},
  },
  firefox: {
    driver: 'puppeteer',
    lacks: {
      cdp: kNoCdp,
      ime: `${kNoIme}; WebDriver BiDi's input actions are keys and pointers only`,
      mobile: kNoMobile,
      workerResponse: 'puppeteer over WebDriver BiDi does not say whether the service worker answered a response',
    },
  },
  webkit: {
    driver: 'webdriver',
    lacks: {
      cdp: kNoCdp,
      forcedColours: 'WebDriver has no media emulation',
      ime: `${kNoIme}; classic WebDriver's input actions are keys and pointers only`,
      mobile: kNoMobile,
      touch: 'WebKitGTK\'s WebDriver has no touch input',
      narrow: 'MiniBrowser\'s window gives no viewport narrower than 447 CSS px',
      print: 'WebKitWebDriver has no print command',
      response: 'classic WebDriver gives no HTTP response of a navigation',
      workerResponse: 'classic WebDriver gives no HTTP response of a navigation',
      workerHttpCache: 'in its driver\'s session the service worker\'s fetches share no HTTP cache with the page: ' +
          'they carry no validator and are answered whole',
    },
    narrowest: 447,
  },
};
export const allEngines = Object.keys(kEngines);
const selected = (process.env.FOMIRU_ENGINES || allEngines.join(',')).split(',');

const executables = {
  chromium: process.env.FOMIRU_CHROMIUM || '/usr/bin/chromium',
  firefox: process.env.FOMIRU_FIREFOX || '/usr/bin/firefox-esr',
  webkitDriver: process.env.FOMIRU_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver',
  miniBrowser: process.env.FOMIRU_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
};

const children = new Set();
// Ends a child's process group (each child leads its own), or the child
// alone where it does not.
function end(child, signal = 'SIGKILL') {
  for (const id of [-child.pid, child.pid]) {
    try {
      process.kill(id, signal);
    } catch {
      // Already gone.
    }
  }
}
function endAll() {
  for (const child of children) {
    end(child);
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

function track(child, limitMs = kProcessLimitMs) {
  children.add(child);
  const limit = setTimeout(() => end(child), limitMs);
  limit.unref();
  child.once('exit', () => {
    clearTimeout(limit);
    children.delete(child);
  });
  return child;
}

async function stop(child) {
  if (child.exitCode === null && child.signalCode === null) {
    const gone = once(child, 'exit');
    end(child, 'SIGTERM');
    const late = setTimeout(() => end(child), 5000);
    await gone;
    clearTimeout(late);
  }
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

// Serves the site; returns its address and a stop that ends the server.
export async function serve(root = site, {limitMs} = {}) {
  const port = await freePort();
  const server = track(
      spawn(
          'python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', root],
          {stdio: 'ignore', detached: true}),
      limitMs);
  await waitForPort(port, Date.now() + 10000);
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => stop(server),
  };
}

// In the page: resolves once the browser has rendered a frame after the one
// in progress, so that whatever it dispatches as it renders (a resize) has
// been dispatched.
const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));

class PuppeteerPage {
  constructor(page) {
    this.puppeteer = page;
    this.keyboard = page.keyboard;
    this.seen = [];
    page.setDefaultTimeout(20000);
    page.on('pageerror', (error) => this.seen.push(error.message));
    page.on('error', (error) => this.seen.push(`crashed: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') {
        this.seen.push(message.text());
      }
    });
  }

  // Resolves to the navigation's response (puppeteer's HTTPResponse).
  goto(url) {
    return this.puppeteer.goto(url, {waitUntil: 'load'});
  }

  reload() {
    return this.puppeteer.reload({waitUntil: 'load'});
  }

  // The tab in front, as a pupil's: a tab behind others renders no frames.
  front() {
    return this.puppeteer.bringToFront();
  }

  // Runs `action`, which starts a navigation, and waits for its load.
  async navigation(action) {
    await Promise.all([this.puppeteer.waitForNavigation({waitUntil: 'load'}), action()]);
  }

  title() {
    return this.puppeteer.title();
  }

  evaluate(fn, ...args) {
    return this.puppeteer.evaluate(fn, ...args);
  }

  $eval(selector, fn, ...args) {
    return this.puppeteer.$eval(selector, fn, ...args);
  }

  async waitForFunction(fn, options = {}, ...args) {
    await this.puppeteer.waitForFunction(fn, options, ...args);
  }

  click(selector) {
    return this.puppeteer.click(selector);
  }

  tap(selector) {
    return this.puppeteer.tap(selector);
  }

  clickAt(x, y, {count = 1} = {}) {
    return this.puppeteer.mouse.click(x, y, {count});
  }

  tapAt(x, y) {
    return this.puppeteer.touchscreen.tap(x, y);
  }

  async dragAt(from, to) {
    await this.puppeteer.mouse.move(from.x, from.y);
    await this.puppeteer.mouse.down();
    await this.puppeteer.mouse.move(to.x, to.y, {steps: 4});
    await this.puppeteer.mouse.up();
  }

  focus(selector) {
    return this.puppeteer.focus(selector);
  }

  // Resolves once the page has had the new size: the browser dispatches
  // its resize in the next frame it renders. Puppeteer makes the screen the
  // viewport's size; with `screen` the screen stays as given, upright when
  // it is higher than wide, while the viewport is cut (the page's own
  // session sets that, kept open: a closed one takes its emulation along).
  async setViewport({screen, ...viewport}) {
    if (screen) {
      this.emulation ??= await this.puppeteer.createCDPSession();
      await this.emulation.send('Emulation.setDeviceMetricsOverride', {
        width: viewport.width,
        height: viewport.height,
        deviceScaleFactor: viewport.deviceScaleFactor ?? 1,
        mobile: viewport.isMobile ?? false,
        screenWidth: screen.width,
        screenHeight: screen.height,
        screenOrientation: screen.height >= screen.width ? {type: 'portraitPrimary', angle: 0} :
                                                           {type: 'landscapePrimary', angle: 90},
      });
    } else {
      await this.puppeteer.setViewport(viewport);
    }
    await this.evaluate(nextFrame);
  }

  screenshot() {
    return this.puppeteer.screenshot();
  }

  // The page printed, as a PDF.
  pdf(options) {
    return this.puppeteer.pdf(options);
  }

  // The page's uncaught errors and console errors since it opened.
  async errors() {
    return [...this.seen];
  }

  close() {
    return this.puppeteer.close();
  }
}

class PuppeteerContext {
  constructor(context, own) {
    this.context = context;
    this.own = own;
  }

  async open(url, viewport = kLaptop) {
    const page = new PuppeteerPage(await this.context.newPage());
    await page.setViewport(viewport);
    await page.goto(url);
    return page;
  }

  async close() {
    if (this.own) {
      await this.context.close();
    }
  }
}

// A browser of the engine, headless unless it is given an X display, in
// the environment `env`, with Chromium's further arguments `chromiumArgs`.
async function launchPuppeteer(name, limitMs, firefoxPrefs = {}, {display, env = process.env, chromiumArgs = []} = {}) {
  const options = {executablePath: executables[name], headless: !display, protocolTimeout: 60000, timeout: 30000};
  if (display) {
    options.env = {...env, DISPLAY: display};
  }
  if (name === 'chromium') {
    options.args = [
      '--disable-gpu', '--no-first-run', '--no-default-browser-check', '--mute-audio',
      '--autoplay-policy=no-user-gesture-required', ...chromiumArgs
    ];
    if (process.getuid && process.getuid() === 0) {
      // Chromium refuses to run as root inside its sandbox.
      options.args.push('--no-sandbox');
    }
  } else {
    options.browser = 'firefox';
    options.extraPrefsFirefox = firefoxPrefs;
  }
  const browser = await puppeteer.launch(options);
  if (browser.process()) {
    track(browser.process(), limitMs);
  }
  return browser;
}

// The keys the tests press, as WebDriver codes them.
const kWebDriverKeys = {
  Enter: Key.RETURN,
  Tab: Key.TAB,
  Escape: Key.ESCAPE,
  Backspace: Key.BACK_SPACE,
  ' ': ' ',
  ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT,
  ArrowUp: Key.ARROW_UP,
  ArrowDown: Key.ARROW_DOWN,
  Home: Key.HOME,
  End: Key.END,
  Delete: Key.DELETE,
  Shift: Key.SHIFT
};

// Classic WebDriver has no events from the page: a script put in once goto
// has loaded the page keeps its errors, so they count from then on.
const keepErrors = () => {
  if (!window.fomiruErrors) {
    window.fomiruErrors = [];
    window.addEventListener('error', (event) => window.fomiruErrors.push(event.message));
    window.addEventListener('unhandledrejection', (event) => window.fomiruErrors.push(String(event.reason)));
    const original = console.error;
    console.error = (...parts) => {
      window.fomiruErrors.push(parts.join(' '));
      original.apply(console, parts);
    };
  }
};

let activeWindow = null;

// A window of a WebDriver session; the session has one current window, so
// each call makes its own current first.
class WebDriverPage {
  constructor(session, handle) {
    this.session = session;
    this.handle = handle;
    // The errors of the documents this window showed before its current one.
    this.earlier = [];
    // Keys held down (keyboard.down) are pressed round each later key.
    const held = new Set();
    const round = async (keys) => {
      let actions = (await this.use()).actions();
      for (const key of held) {
        actions = actions.keyDown(kWebDriverKeys[key] ?? key);
      }
      actions = actions.sendKeys(keys);
      for (const key of held) {
        actions = actions.keyUp(kWebDriverKeys[key] ?? key);
      }
      return actions.perform();
    };
    this.keyboard = {
      type: (text) => round(text),
      press: (key) => round(kWebDriverKeys[key] ?? key),
      down: async (key) => held.add(key),
      up: async (key) => held.delete(key),
    };
  }

  async front() {
    await this.use();
  }

  async use() {
    if (this.session.current !== this.handle) {
      await this.session.driver.switchTo().window(this.handle);
      this.session.current = this.handle;
    }
    if (activeWindow !== this) {
      await this.activate();
    }
    return this.session.driver;
  }

  // With no window manager on the Xvfb no window is ever active, and WebKit
  // matches :focus, and draws its mark, only in an active window: the
  // window in use gets X's input focus, found by its title (the page's
  // title made this window's own for the moment). One window of all
  // sessions is active at a time.
  async activate() {
    activeWindow = this;
    const title = await this.evaluate(() => document.title);
    const mark = `fomiru-window-${this.handle}`;
    await this.evaluate((mark) => {
      document.title = mark;
    }, mark);
    try {
      const env = {...process.env, DISPLAY: this.session.display};
      const {stdout} = await execFileAsync('xdotool', ['search', '--sync', '--name', mark], {env, timeout: 10000});
      await execFileAsync('xdotool', ['windowfocus', '--sync', stdout.trim().split('\n')[0]], {env, timeout: 10000});
    } finally {
      await this.evaluate((title) => {
        document.title = title;
      }, title);
    }
    // The web process learns it a moment after X.
    await this.waitForFunction(() => document.hasFocus(), {timeout: 5000});
  }

  // Keeps the errors of the document about to go.
  async leaving() {
    try {
      this.earlier.push(...(await this.errors()).slice(this.earlier.length));
    } catch {
      // No document to ask.
    }
  }

  // Classic WebDriver gives no response: resolves to null.
  async goto(url) {
    await this.leaving();
    await (await this.use()).get(url);
    await this.evaluate(keepErrors);
    return null;
  }

  async reload() {
    await this.leaving();
    await (await this.use()).navigate().refresh();
    await this.evaluate(keepErrors);
    return null;
  }

  // The document before `action` is marked, so its end is seen; the next
  // one is waited for until loaded.
  async navigation(action) {
    await this.leaving();
    await this.evaluate(() => {
      window.fomiruLeaving = true;
    });
    await action();
    await this.waitForFunction(() => !window.fomiruLeaving && document.readyState === 'complete');
    await this.evaluate(keepErrors);
  }

  title() {
    return this.evaluate(() => document.title);
  }

  async evaluate(fn, ...args) {
    return (await this.use()).executeScript(`return (${fn}).apply(null, arguments);`, ...args);
  }

  async $eval(selector, fn, ...args) {
    return (await this.use())
        .executeScript(
            `const node = document.querySelector(arguments[0]);
         if (!node) { throw new Error('no element matches ' + arguments[0]); }
         return (${fn}).apply(null, [node, ...Array.prototype.slice.call(arguments, 1)]);`,
            selector, ...args);
  }

  // Polls, and goes on through a navigation, as puppeteer's does.
  async waitForFunction(fn, {timeout = 20000} = {}, ...args) {
    const deadline = Date.now() + timeout;
    let last = null;
    for (;;) {
      try {
        if (await this.evaluate(fn, ...args)) {
          return;
        }
      } catch (error) {
        last = error;
      }
      if (Date.now() > deadline) {
        throw new Error(`waiting for ${fn} timed out${last ? `: ${last.message}` : ''}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
  }

  async click(selector) {
    await (await (await this.use()).findElement(By.css(selector))).click();
  }

  async tap() {
    throw new Error(kEngines.webkit.lacks.touch);
  }

  // At a point of the viewport, whatever element is there: WebDriver's
  // element click refuses one that another covers or that takes no
  // pointer events (a label). A double or triple click ({count}) is that
  // many presses in one sequence, which the engine counts as one click
  // after another.
  async clickAt(x, y, {count = 1} = {}) {
    let actions =
        (await this.use()).actions({async: true}).move({origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y)});
    for (let i = 0; i < count; ++i) {
      actions = actions.press().release();
    }
    await actions.perform();
  }

  async dragAt(from, to) {
    await (await this.use())
        .actions({async: true})
        .move({origin: Origin.VIEWPORT, x: Math.round(from.x), y: Math.round(from.y)})
        .press()
        .move({origin: Origin.VIEWPORT, x: Math.round(to.x), y: Math.round(to.y)})
        .release()
        .perform();
  }

  async tapAt() {
    throw new Error(kEngines.webkit.lacks.touch);
  }

  focus(selector) {
    return this.$eval(selector, (node) => node.focus());
  }

  // The window made as large as the viewport needs, its own frame added.
  // What WebDriver cannot emulate is refused, not left out unseen; the
  // device pixel ratio is the session's own (GDK's scale).
  async setViewport({width, height, deviceScaleFactor = 1, isMobile = false, hasTouch = false, screen}) {
    if (deviceScaleFactor !== this.session.scale || isMobile || hasTouch || screen) {
      throw new Error(
          `WebDriver cannot emulate ${JSON.stringify({deviceScaleFactor, isMobile, hasTouch, screen})} in a session ${
              this.session.scale} device pixels to a CSS pixel`);
    }
    const driver = await this.use();
    const frame = driver.manage().window();
    const outer = await frame.getRect();
    const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    await frame.setRect({width: width + outer.width - innerWidth, height: height + outer.height - innerHeight});
    try {
      await this.waitForFunction(
          (width, height, scale) =>
              window.innerWidth === width && window.innerHeight === height && window.devicePixelRatio === scale,
          {timeout: 5000}, width, height, deviceScaleFactor);
    } catch {
      const [w, h, r] = await this.evaluate(() => [window.innerWidth, window.innerHeight, window.devicePixelRatio]);
      throw new Error(`MiniBrowser's window gives a viewport of ${w} x ${h} at ${r}, not ${width} x ${height} at ${
          deviceScaleFactor}`);
    }
    await this.evaluate(nextFrame);
  }

  // What is painted once the page's last change is: WebKit's snapshot is
  // of the frame last drawn, which may be from before it.
  async screenshot() {
    await this.evaluate(nextFrame);
    return Buffer.from(await (await this.use()).takeScreenshot(), 'base64');
  }

  async pdf() {
    throw new Error(kEngines.webkit.lacks.print);
  }

  async errors() {
    return [...this.earlier, ...(await this.evaluate(() => window.fomiruErrors || [])).map(String)];
  }

  async close() {
    await (await this.use()).close();
    this.session.current = null;
    activeWindow = null;
  }
}

// One WebKitWebDriver and its MiniBrowser. Its first window stays blank
// and open (a session ends with its last window); each page is a window
// of its own. Every session is a first visit: MiniBrowser under automation
// keeps nothing.
// Its accessibility is off (NO_AT_BRIDGE), unless it is given a session
// bus (`bus.env`) to tell assistive technology on.
class WebDriverSession {
  static async start(display, limitMs, scale = 1, bus = null) {
    const port = await freePort();
    const accessibility = bus ? {} : {NO_AT_BRIDGE: '1'};
    const driverProcess = track(
        spawn(executables.webkitDriver, [`--port=${port}`, '--host=127.0.0.1'], {
          stdio: 'ignore',
          detached: true,
          env: {
            ...(bus ? bus.env : process.env),
            DISPLAY: display,
            GDK_BACKEND: 'x11',
            GDK_SCALE: String(scale),
            ...accessibility
          },
        }),
        limitMs);
    await waitForPort(port, Date.now() + 10000);
    const driver = await new Builder()
                       .usingServer(`http://127.0.0.1:${port}`)
                       .withCapabilities({
                         browserName: 'MiniBrowser',
                         'webkitgtk:browserOptions': {binary: executables.miniBrowser, args: ['--automation']},
                       })
                       .build();
    await driver.manage().setTimeouts({script: 20000, pageLoad: 30000});
    const session = new WebDriverSession();
    const home = await driver.getWindowHandle();
    Object.assign(session, {driver, driverProcess, display, scale, home, current: home});
    return session;
  }

  async open(url, viewport = kLaptop) {
    if (this.current === null) {
      await this.driver.switchTo().window(this.home);
    }
    await this.driver.switchTo().newWindow('window');
    const page = new WebDriverPage(this, await this.driver.getWindowHandle());
    this.current = page.handle;
    await page.setViewport(viewport);
    await page.goto(url);
    return page;
  }

  async close() {
    try {
      await this.driver.quit();
    } finally {
      await stop(this.driverProcess);
    }
  }
}

// An X server for MiniBrowser on a display number it finds free itself,
// larger than any viewport the tests ask for.
async function startXvfb(limitMs) {
  const server = track(
      spawn(
          'Xvfb', ['-displayfd', '3', '-screen', '0', '2560x1600x24', '-nolisten', 'tcp'],
          {stdio: ['ignore', 'ignore', 'ignore', 'pipe'], detached: true}),
      limitMs);
  let text = '';
  for await (const chunk of server.stdio[3]) {
    text += chunk;
    if (text.includes('\n')) {
      break;
    }
  }
  if (!/^\d+\n/.test(text)) {
    throw new Error('Xvfb did not start');
  }
  return {display: `:${text.trim()}`, server};
}

// A D-Bus session bus of its own, in a runtime folder of its own, for a
// browser that tells assistive technology its tree over AT-SPI: the bus
// starts the accessibility bus and its registry when the browser asks for
// them, in its own process group, which stop() ends with the folder. `env`
// is the environment of a process on this bus.
async function startSessionBus(display, limitMs) {
  const runtime = await mkdtemp(path.join(os.tmpdir(), 'fomiru-bus-'));
  // Nothing of another bus the tests may run on.
  const env = {...process.env, XDG_RUNTIME_DIR: runtime, DISPLAY: display};
  delete env.AT_SPI_BUS_ADDRESS;
  delete env.DBUS_SESSION_BUS_ADDRESS;
  const daemon = track(
      spawn('dbus-daemon', ['--session', '--nofork', '--nopidfile', '--print-address=1'], {
        stdio: ['ignore', 'pipe', 'ignore'],
        detached: true,
        env,
      }),
      limitMs);
  let text = '';
  for await (const chunk of daemon.stdout) {
    text += chunk;
    if (text.includes('\n')) {
      break;
    }
  }
  if (!text.startsWith('unix:')) {
    await stop(daemon);
    await rm(runtime, {recursive: true, force: true});
    throw new Error('dbus-daemon did not start');
  }
  env.DBUS_SESSION_BUS_ADDRESS = text.trim();
  return {
    env,
    stop: async () => {
      await stop(daemon);
      await rm(runtime, {recursive: true, force: true});
    },
  };
}

const kScreenReader = path.resolve(here, '../../../testsupport/screen_reader.py');
// The longest a reading of the tree may take: the document found and every
// node asked for what it tells.
const kReadingLimitMs = 60000;
let readings = 0;

// The tree of `page` as the application `app` on `bus` tells it over
// AT-SPI (testsupport/screen_reader.py). The page's title is a mark of this
// reading meanwhile, by which its document is found among the browser's.
async function atspiTree(page, app, bus) {
  return {protocol: 'atspi', root: JSON.parse(await screenReader(page, app, bus, ['tree']))};
}

// Runs testsupport/screen_reader.py on the document of `page`, shown by
// `app` on `bus`: its command, and what follows the document on its
// command line. Resolves to what it prints.
async function screenReader(page, app, bus, [command, ...rest]) {
  const title = await page.title();
  const mark = `fomiru-reading-${++readings}`;
  await page.evaluate((mark) => {
    document.title = mark;
  }, mark);
  try {
    const {stdout} = await execFileAsync('/usr/bin/python3', [kScreenReader, command, app, mark, ...rest], {
      env: bus.env,
      timeout: kReadingLimitMs,
      killSignal: 'SIGKILL',
      maxBuffer: 64 * 1024 * 1024,
    });
    return stdout;
  } finally {
    await page.evaluate((title) => {
      document.title = title;
    }, title);
  }
}

export class Engine {
  constructor(name, {processLimitMs = kProcessLimitMs} = {}) {
    this.name = name;
    this.driver = kEngines[name].driver;
    this.scaled = new Set();
    this.limitMs = processLimitMs;
    // The narrowest viewport the engine's window gives, in CSS pixels.
    this.narrowest = kEngines[name].narrowest ?? 0;
  }

  // Why this engine cannot show a viewport as narrow as `width`, or false.
  tooNarrow(width) {
    return width < (kEngines[this.name].narrowest ?? 0) && this.lacks('narrow');
  }

  // Why this engine's driver cannot do `what` ('touch', 'cdp', a key of
  // kEngines' lacks), or false. A name no engine lacks is a slip, and would
  // run a test where it cannot pass.
  lacks(what) {
    if (!Object.values(kEngines).some((engine) => what in engine.lacks)) {
      throw new Error(`no engine lacks "${what}"`);
    }
    const reason = kEngines[this.name].lacks[what];
    return reason ? `${this.name}: ${reason}` : false;
  }

  async start() {
    if (this.driver === 'puppeteer') {
      this.browser = await launchPuppeteer(this.name, this.limitMs);
      this.default = new PuppeteerContext(this.browser.defaultBrowserContext(), false);
    } else {
      this.xvfb = await startXvfb(this.limitMs);
      this.default = await WebDriverSession.start(this.xvfb.display, this.limitMs);
    }
  }

  async stop() {
    for (const session of this.scaled) {
      await session.close().catch(() => {});
    }
    try {
      await (this.driver === 'puppeteer' ? this.browser?.close() : this.default?.close());
    } finally {
      if (this.xvfb) {
        await stop(this.xvfb.server);
      }
    }
  }

  // A page at `url`, by default with the viewport of a laptop screen,
  // once it loaded. GDK scales a whole MiniBrowser: a page at another device
  // pixel ratio gets a session of its own, which ends with the page.
  async open(url, viewport) {
    const scale = viewport?.deviceScaleFactor ?? 1;
    if (this.driver !== 'webdriver' || scale === 1) {
      return this.default.open(url, viewport);
    }
    const session = await WebDriverSession.start(this.xvfb.display, this.limitMs, scale);
    this.scaled.add(session);
    const ended = async () => {
      this.scaled.delete(session);
      await session.close();
    };
    let page;
    try {
      page = await session.open(url, viewport);
    } catch (error) {
      await ended();
      throw error;
    }
    const close = page.close.bind(page);
    page.close = async () => {
      try {
        await close();
      } finally {
        await ended();
      }
    };
    return page;
  }

  // Where pages open in a forced-colours mode (a context: open, close), its
  // colours light (dark text on a light ground) or dark: Chromium emulates
  // the media features over CDP on each page, the scheme choosing the
  // mode's palette; Firefox is started once more with its own colours over
  // the page's (browser.display.document_color_use = 2), the mode itself as
  // a user turns it on there, in colours of the user's own for the dark one.
  async forcedColours({scheme = 'light'} = {}) {
    if (this.name === 'chromium') {
      return {
        open: async (url, viewport) => {
          const page = await this.open(url, viewport);
          const session = await page.puppeteer.createCDPSession();
          await session.send(
              'Emulation.setEmulatedMedia',
              {features: [{name: 'forced-colors', value: 'active'}, {name: 'prefers-color-scheme', value: scheme}]});
          return page;
        },
        close: async () => {},
      };
    }
    if (this.name === 'firefox') {
      const colours = scheme === 'dark' ? {
        'browser.display.use_system_colors': false,
        'browser.display.foreground_color': '#ffffff',
        'browser.display.background_color': '#000000',
      } :
                                          {};
      const browser =
          await launchPuppeteer(this.name, this.limitMs, {'browser.display.document_color_use': 2, ...colours});
      const context = new PuppeteerContext(browser.defaultBrowserContext(), false);
      context.close = () => browser.close();
      return context;
    }
    throw new Error(this.lacks('forcedColours'));
  }

  // Where pages open on a touch screen with a trackpad attached, as an
  // iPad with a keyboard case (a context: open, close; its pages ask for
  // isMobile without hasTouch): the pointer fine and hovering, the only one
  // the media features tell of, and the touch screen in its touch points
  // alone (navigator.maxTouchPoints 5, as iPadOS gives it). Chromium's touch
  // emulation always makes the pointer coarse and without hover, and its
  // media emulation leaves hover and pointer alone: a Chromium of its own
  // is started with them in its Blink settings (a pointer fine 4, hover 2).
  async trackpadTablet() {
    if (this.name !== 'chromium') {
      throw new Error(this.lacks('mobile'));
    }
    const settings =
        'maxTouchPoints=5,primaryPointerType=4,availablePointerTypes=4,primaryHoverType=2,availableHoverTypes=2';
    const browser =
        await launchPuppeteer(this.name, this.limitMs, {}, {chromiumArgs: [`--blink-settings=${settings}`]});
    const context = new PuppeteerContext(browser.defaultBrowserContext(), false);
    context.close = () => browser.close();
    return context;
  }

  // Where pages open to be read as a screen reader reads them (a context:
  // open, close, and tree(page), act(page, role, name)): Chromium's own
  // pages, read over CDP; a Firefox of its own, not headless (a headless
  // one tells assistive technology nothing), on an Xvfb of its own, with
  // GNOME_ACCESSIBILITY (it turns its accessibility on by itself only where
  // a screen reader already runs); a MiniBrowser of its own on the
  // engine's Xvfb; each of the two on a session bus of its own.
  async screenReader() {
    if (this.name === 'chromium') {
      return {
        open: (url, viewport) => this.open(url, viewport),
        close: async () => {},
        tree: async (page) => {
          const session = await page.puppeteer.createCDPSession();
          try {
            return {protocol: 'cdp', nodes: (await session.send('Accessibility.getFullAXTree')).nodes};
          } finally {
            await session.detach();
          }
        },
        act: async () => {
          throw new Error(this.lacks('accessibleAction'));
        },
      };
    }
    const xvfb = this.name === 'firefox' ? await startXvfb(this.limitMs) : this.xvfb;
    const bus = await startSessionBus(xvfb.display, this.limitMs);
    let where;
    try {
      if (this.name === 'firefox') {
        const env = {...bus.env, GNOME_ACCESSIBILITY: '1'};
        const browser = await launchPuppeteer(this.name, this.limitMs, {}, {display: xvfb.display, env});
        where = new PuppeteerContext(browser.defaultBrowserContext(), false);
        where.close = () => browser.close();
      } else {
        where = await WebDriverSession.start(xvfb.display, this.limitMs, 1, bus);
      }
    } catch (error) {
      await bus.stop();
      if (xvfb !== this.xvfb) {
        await stop(xvfb.server);
      }
      throw error;
    }
    const app = this.name === 'firefox' ? 'Firefox' : 'MiniBrowser';
    return {
      open: (url, viewport) => where.open(url, viewport),
      close: async () => {
        try {
          await where.close();
        } finally {
          await bus.stop();
          if (xvfb !== this.xvfb) {
            await stop(xvfb.server);
          }
        }
      },
      tree: (page) => atspiTree(page, app, bus),
      act: async (page, role, name) => {
        await screenReader(page, app, bus, ['act', role, name]);
      },
    };
  }

  async context() {
    if (this.driver === 'puppeteer') {
      return new PuppeteerContext(await this.browser.createBrowserContext(), true);
    }
    return WebDriverSession.start(this.xvfb.display, this.limitMs);
  }
}

// Declares the tests of `body` in each of `names` that the run selects;
// options.processLimitMs bounds the engine's processes instead of
// kProcessLimitMs.
export function forEachEngine(names, body, options = {}) {
  for (const name of names.filter((name) => selected.includes(name))) {
    describe(name, () => {
      const engine = new Engine(name, options);
      before(() => engine.start());
      after(() => engine.stop());
      body(engine);
    });
  }
}

// A page of the program at `url` (in an engine or a context), once the
// module has laid out the board, put the focus in Text1 and waits for the
// pupil.
export async function openProgram(where, url, viewport) {
  const page = await where.open(url, viewport);
  await settled(page);
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'Text1');
  return page;
}

// Waits until the module has taken every event queued so far (a new
// viewport's size among them: setViewport resolves once the page has it)
// and waits for the next one with no timer of its own running: for the
// pupil's next press, or at a gate (the page tells its tests,
// FomiruPage.whenTaken()). Resolves to where it waits: null, or 'gate'.
export function settled(page) {
  return untilTaken(page, false);
}

// The same, but a timed pause of the decimal-point lesson counts as waiting
// too: for a pupil who acts while the lesson plays. Resolves to null,
// 'gate' or 'wait'.
export function taken(page) {
  return untilTaken(page, true);
}

// The longest the module may take to do what a test asked (a whole lesson
// plays in under 5 s): a bound, within the WebDriver's script timeout.
const kTakenLimitMs = 15000;

async function untilTaken(page, anyPause) {
  const result = await page.evaluate(
      (anyPause, limitMs) => Promise.race([
        FomiruPage.whenTaken(anyPause).then((pause) => ({pause})),
        new Promise((resolve) => setTimeout(() => resolve({late: FomiruPage.probe()}), limitMs)),
      ]),
      anyPause, kTakenLimitMs);
  if ('late' in result) {
    throw new Error(
        `the module had not taken what it was given after ${kTakenLimitMs} ms: ${JSON.stringify(result.late)}`);
  }
  return result.pause;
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
  return page.$eval(
      `[id="${id}"]`, (node) => (node.value !== undefined && node.tagName === 'INPUT' ? node.value : node.textContent));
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

// Types into a field as a pupil would: once the board has answered what
// came before (a press of "一度に" moves the focus to "クリア", which would
// take the keys if it came in the middle of them), focus, select all, keys.
export async function typeInto(page, id, text) {
  await taken(page);
  await page.focus(`[id="${id}"]`);
  await page.$eval(`[id="${id}"]`, (node) => node.select());
  await page.keyboard.type(text);
}
