import fs from 'node:fs';
const t = JSON.parse(fs.readFileSync('/tmp/trace.json')).traceEvents;
const threadNames = {};
for (const e of t) if (e.name === 'thread_name') threadNames[e.pid + ':' + e.tid] = e.args.name;
// renderer main of the page: the thread with EvaluateScript
const ev = t.find((e) => e.name === 'EvaluateScript');
const key = ev.pid + ':' + ev.tid;
const mine = t.filter((e) => e.pid + ':' + e.tid === key && e.ph === 'X');
const t0 = Math.min(...mine.filter(e=>e.name==='ParseHTML').map(e=>e.ts));
const tops = mine.filter(e=>e.name==='RunTask' || e.name === 'ThreadControllerImpl::RunTask').sort((a,b)=>a.ts-b.ts);
const interesting = /EvaluateScript|FunctionCall|v8\.wasm|Layout|UpdateLayoutTree|Paint|Composite|ParseAuthor|Font|ParseHTML|EventDispatch|compile|RunMicrotasks|TimerFire|FireAnimationFrame|Commit|PrePaint|HitTest|Decode|instantiate/i;
for (const top of tops) {
  if (top.dur < 200) continue;
  const inner = mine.filter(e=>e!==top && e.ts>=top.ts && e.ts+e.dur<=top.ts+top.dur && interesting.test(e.name) && e.dur>150);
  const names = [...new Set(inner.map(e=>e.name + (e.args?.data?.url? '('+e.args.data.url.split('/').pop()+')':'') + ':' + (e.dur/1000).toFixed(1)))].slice(0,8);
  console.log(((top.ts-t0)/1000).toFixed(1).padStart(6), (top.dur/1000).toFixed(1).padStart(5), names.join(' '));
}
const fps = t.filter(e => e.name && /firstContentfulPaint|firstPaint|MarkFirst/.test(e.name));
for (const f of fps) console.log('mark', f.name, ((f.ts-t0)/1000).toFixed(1));
