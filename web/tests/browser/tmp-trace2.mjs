import fs from 'node:fs';
import {launch, serve} from './harness.mjs';
const browser = await launch();
const server = await serve(process.argv[3] || undefined);
const url = server.url + (process.argv[2] || '');
for (let r = 0; r < 3; ++r) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (r === 2) await page.tracing.start({path: '/tmp/trace.json', categories: ['devtools.timeline', 'v8', 'v8.execute', 'blink', 'loading', 'disabled-by-default-devtools.timeline']});
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await new Promise((r) => setTimeout(r, 300));
  if (r === 2) await page.tracing.stop();
  await context.close();
}
await browser.close();
await server.stop();
const t = JSON.parse(fs.readFileSync('/tmp/trace.json')).traceEvents;
const nav = t.find((e) => e.name === 'navigationStart' || e.name === 'NavigationTiming' ) ;
const mainPid = t.find((e) => e.name === 'TracingStartedInBrowser')?.args?.data?.frames?.[0]?.processId;
const threadNames = {};
for (const e of t) if (e.name === 'thread_name') threadNames[e.pid + ':' + e.tid] = e.args.name;
const main = Object.entries(threadNames).filter(([k, v]) => v === 'CrRendererMain').map(([k]) => k);
const evs = t.filter((e) => main.includes(e.pid + ':' + e.tid) && e.ph === 'X' && e.dur > 300);
const t0 = Math.min(...t.filter(e=>main.includes(e.pid + ':' + e.tid) && e.name==='ResourceSendRequest' || e.name === 'navigationStart').map(e=>e.ts));
for (const e of evs.sort((a,b)=>a.ts-b.ts)) {
  if (['RunTask','ThreadControllerImpl::RunTask'].includes(e.name) || e.dur>1000)
  console.log(((e.ts - t0)/1000).toFixed(1), (e.dur/1000).toFixed(1), e.name, e.args?.data?.url?.split('/').pop() || e.args?.data?.functionName || '');
}
