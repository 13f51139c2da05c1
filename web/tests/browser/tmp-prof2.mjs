import {launch, serve} from './harness.mjs';
const browser = await launch();
const server = await serve();
for (let r = 0; r < 3; ++r) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const s = await page.createCDPSession();
  await s.send('Profiler.enable');
  await s.send('Profiler.setSamplingInterval', {interval: 50});
  await s.send('Profiler.start');
  await page.goto(server.url, {waitUntil: 'domcontentloaded'});
  await new Promise((r) => setTimeout(r, 200));
  const {profile} = await s.send('Profiler.stop');
  if (r < 2) { await context.close(); continue; }
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map(); for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  let t = profile.startTime; let last = ''; let since = 0;
  const segs = [];
  for (let i = 0; i < profile.samples.length; ++i) {
    t += profile.timeDeltas[i];
    let id = profile.samples[i]; const chain = [];
    while (id && chain.length < 4) { const n = byId.get(id); if (n.callFrame.functionName && n.callFrame.functionName!=='(root)') chain.push(n.callFrame.functionName); id = parent.get(id); }
    const name = chain.join('<');
    if (name !== last) { if (last !== '(idle)' && last) segs.push([(since - profile.startTime)/1000, (t - since)/1000, last]); last = name; since = t; }
  }
  for (const [a, d, n] of segs) if (d > 0.15) console.log(a.toFixed(1), d.toFixed(2), n);
  await context.close();
}
await browser.close(); await server.stop();
