import {launch, serve} from './harness.mjs';
const browser = await launch();
const server = await serve();
const out = [];
for (let r = 0; r < 6; ++r) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.__marks = [];
    document.addEventListener('DOMContentLoaded', () => window.__marks.push(['dcl', performance.now()]));
    if (document.fonts) document.fonts.addEventListener('loadingdone', () => window.__marks.push(['fontdone', performance.now()]));
    new MutationObserver(() => {}).observe(document, {childList: true});
  });
  await page.goto(server.url, {waitUntil: 'domcontentloaded'});
  const t = await (await page.waitForFunction(() => {
    const label = document.getElementById('Label1');
    return label && label.textContent !== '' && document.getElementById('Form1').style.width !== '' && performance.now();
  }, {polling: 'raf', timeout: 20000})).jsonValue();
  const info = await page.evaluate(() => ({
    marks: window.__marks,
    res: performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.startTime), Math.round(e.responseEnd)]),
    nav: (({responseEnd, domInteractive, domContentLoadedEventStart}) => ({responseEnd, domInteractive, domContentLoadedEventStart}))(performance.getEntriesByType('navigation')[0]),
  }));
  if (r > 0) console.log(Math.round(t), JSON.stringify(info));
  await context.close();
}
await browser.close();
await server.stop();
