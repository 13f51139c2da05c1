import {launch, serve} from './harness.mjs';
const browser = await launch();
const server = await serve();
for (let r = 0; r < 6; ++r) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url, {waitUntil: 'domcontentloaded'});
  await new Promise((r) => setTimeout(r, 300));
  if (r) console.log(JSON.stringify(await page.evaluate(() => [window.__t.map(x => x[0]+' '+x[1].toFixed(1)).join(', '), performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.startTime), Math.round(e.responseEnd)].join(' ')).join(', ')])));
  await context.close();
}
await browser.close(); await server.stop();
