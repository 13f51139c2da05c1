import {launch, serve} from './harness.mjs';
const browser = await launch();
const server = await serve(process.argv[3] || undefined);
const url = server.url + (process.argv[2] || '');
const totals = new Map();
let sampled = 0;
for (let r = 0; r < 6; ++r) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const s = await page.createCDPSession();
  await s.send('Profiler.enable');
  await s.send('Profiler.setSamplingInterval', {interval: 50});
  await s.send('Profiler.start');
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await new Promise((r) => setTimeout(r, 300));
  const {profile} = await s.send('Profiler.stop');
  if (r > 0) {
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    const dt = profile.timeDeltas;
    for (let i = 0; i < profile.samples.length; ++i) {
      const n = byId.get(profile.samples[i]);
      const name = n.callFrame.functionName + '@' + n.callFrame.url.split('/').pop();
      totals.set(name, (totals.get(name) || 0) + (dt[i + 1] || 0) / 1000);
    }
  }
  await context.close();
}
await browser.close();
await server.stop();
for (const [k, v] of [...totals].sort((a, b) => b[1] - a[1]).slice(0, 40)) console.log((v / 5).toFixed(2), k);
