// Drives the game's page in headless Chromium over the DevTools protocol (Node 20: run with
// --experimental-websocket). Opens URL, taps the start screen once the page is ready, relays the
// page's console, and waits for the game's "run finished with exit status N" line.
//
//   node --experimental-websocket page-run.mjs --url URL --profile DIR [--status N] [--timeout S]
//        [--pull FILE=OUT] (a file of the page's file system, after the run)
//        [--shot-every S --shots PREFIX] (screenshots of the page meanwhile)
//        [--size WxH] (the page's viewport, default 540x960)
//        [--hide-at S --show-at S] (another tab comes to the front S seconds after the tap, so this
//        one is hidden, and goes again)
//        [--audio-level] (every second, the loudest sample the game's audio output gave meanwhile)
//        [--input-at S:touch:X,Y | S:key:CODE] (a real touch at page point X,Y, or a press of the key
//        with that DOM code, e.g. Space or ArrowLeft, through the browser's input, S seconds after
//        the tap; repeatable)
//        [--expect-log TEXT] (a line of the page's console must contain TEXT, e.g. which build ran;
//        repeatable)
// Exit status: 0 when the run ended with the expected status and nothing in the page was left uncaught
// (a trap of the game ends the run at once), 1 otherwise.
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, existsSync, rmSync } from 'node:fs';
import { join } from 'node:path';

const args = process.argv.slice(2);
const opt = (name, def) => { const i = args.indexOf('--' + name); return i >= 0 ? args[i + 1] : def; };
const all = name => args.flatMap((a, i) => (a === '--' + name ? [args[i + 1]] : []));
const url = opt('url');
const profile = opt('profile');
const expected = Number(opt('status', '0'));
const timeout = Number(opt('timeout', '600')) * 1000;
const shotEvery = Number(opt('shot-every', '0')) * 1000;
const shots = opt('shots', '');
const [width, height] = opt('size', '540x960').split('x').map(Number);
const audioLevel = args.includes('--audio-level');
const expectLogs = all('expect-log');
const unseen = new Set(expectLogs);
if (!url || !profile) { console.error('page-run: --url and --profile are needed'); process.exit(2); }

const sleep = ms => new Promise(r => setTimeout(r, ms));
mkdirSync(profile, { recursive: true });
const portFile = join(profile, 'DevToolsActivePort');
if (existsSync(portFile)) rmSync(portFile);
const chromium = spawn(process.env.CHROMIUM || 'chromium', [
  '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1', `--user-data-dir=${profile}`,
  '--no-first-run', '--no-default-browser-check', `--window-size=${width},${height}`, 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe'] });
let chromiumLog = '';
chromium.stderr.on('data', d => { chromiumLog += d; });
const quit = code => { try { chromium.kill('SIGTERM'); } catch {} setTimeout(() => process.exit(code), 300); };
setTimeout(() => { console.error('page-run: timed out'); quit(1); }, timeout);

let port = 0;
for (let i = 0; i < 200 && !port; ++i) {
  await sleep(100);
  if (existsSync(portFile)) port = Number(readFileSync(portFile, 'utf8').split('\n')[0]);
}
if (!port) { console.error('page-run: Chromium did not start\n' + chromiumLog); quit(1); }
const target = await (await fetch(`http://127.0.0.1:${port}/json/new?about:blank`, { method: 'PUT' })).json();
const ws = new WebSocket(target.webSocketDebuggerUrl);
await new Promise((ok, fail) => { ws.onopen = ok; ws.onerror = fail; });
let nextId = 1;
const pending = new Map();
const listeners = [];
ws.onmessage = m => {
  const msg = JSON.parse(m.data);
  if (msg.id && pending.has(msg.id)) { pending.get(msg.id)(msg); pending.delete(msg.id); }
  else if (msg.method) for (const l of listeners) l(msg);
};
const send = (method, params = {}) => new Promise(ok => { const id = nextId++; pending.set(id, ok); ws.send(JSON.stringify({ id, method, params })); });

let ready = false, status = null, trap = null;
listeners.push(msg => {
  if (msg.method === 'Runtime.consoleAPICalled') {
    const text = msg.params.args.map(a => a.value ?? a.description ?? '').join(' ');
    console.log(text);
    if (text.includes('beatbout: page ready')) ready = true;
    for (const e of unseen) if (text.includes(e)) unseen.delete(e);
    const m = text.match(/run finished with exit status (-?\d+)/);
    if (m) status = Number(m[1]);
  } else if (msg.method === 'Runtime.exceptionThrown') {
    trap = msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text;
    console.log('page exception: ' + JSON.stringify(trap));
  }
});
await send('Runtime.enable');
await send('Page.enable');
await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
const started = Date.now();
await send('Page.navigate', { url });
while (!ready) await sleep(50);
const readyAt = Date.now();
for (const type of ['mousePressed', 'mouseReleased'])
  await send('Input.dispatchMouseEvent', { type, x: width / 2, y: height / 2, button: 'left', clickCount: 1 });
// The game's audio output, tapped by an analyser beside the browser's speakers (SDL's node).
const levelProbe = `(() => { const s = Module.SDL2; if (!s || !s.audio || !s.audio.scriptProcessorNode) return 'no audio node';
  if (!s.analyser) { s.analyser = s.audioContext.createAnalyser(); s.analyser.fftSize = 2048; s.audio.scriptProcessorNode.connect(s.analyser);
    s.peak = 0; setInterval(() => { const b = new Float32Array(2048); s.analyser.getFloatTimeDomainData(b);
      for (const x of b) s.peak = Math.max(s.peak, Math.abs(x)); }, 20); }
  const p = s.peak; s.peak = 0; return s.audioContext.state + ' peak ' + p.toFixed(3); })()`;
let lastLevel = Date.now();
const hideAt = Number(opt('hide-at', '0')) * 1000, showAt = Number(opt('show-at', '0')) * 1000;
let other = null, shown = false;
console.log(`page-run: page ready after ${readyAt - started} ms, tapped`);
const tappedAt = Date.now();
const inputs = all('input-at').map(spec => {
  const [at, kind, what] = spec.split(':');
  return { at: Number(at) * 1000, kind, what, done: false };
});
const keyCodes = { Space: [' ', 32], Enter: ['Enter', 13], Escape: ['Escape', 27], ArrowLeft: ['ArrowLeft', 37],
  ArrowUp: ['ArrowUp', 38], ArrowRight: ['ArrowRight', 39], ArrowDown: ['ArrowDown', 40] };
const realInput = async ({ kind, what }) => {
  if (kind === 'touch') {
    const [x, y] = what.split(',').map(Number);
    await send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await sleep(80);
    await send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else if (kind === 'key') {
    const [key, code] = keyCodes[what] ?? [what.replace(/^Key/, '').toLowerCase(), what.replace(/^Key/, '').toUpperCase().charCodeAt(0)];
    for (const type of ['keyDown', 'keyUp']) {
      await send('Input.dispatchKeyEvent', { type, code: what, key, windowsVirtualKeyCode: code, nativeVirtualKeyCode: code });
      await sleep(60);
    }
  } else {
    console.log(`page-run: unknown input '${kind}'`);
    return;
  }
  console.log(`page-run: real ${kind} ${what} at +${Date.now() - tappedAt} ms`);
};
let shot = 0, lastShot = Date.now();
while (status === null && trap === null) {
  await sleep(100);
  for (const i of inputs) {
    if (!i.done && Date.now() - tappedAt >= i.at) {
      i.done = true;
      await realInput(i);
    }
  }
  if (hideAt && !other && Date.now() - tappedAt >= hideAt) {
    other = (await send('Target.createTarget', { url: 'about:blank' })).result.targetId;
    await send('Target.activateTarget', { targetId: other });
    const v = await send('Runtime.evaluate', { expression: 'document.visibilityState', returnByValue: true });
    console.log(`page-run: another tab in front; this one is ${v.result?.result?.value}`);
  }
  if (showAt && other && !shown && Date.now() - tappedAt >= showAt) {
    await send('Target.closeTarget', { targetId: other });
    await send('Target.activateTarget', { targetId: target.id });
    shown = true;
    const v = await send('Runtime.evaluate', { expression: 'document.visibilityState', returnByValue: true });
    console.log(`page-run: back in front; this tab is ${v.result?.result?.value}`);
  }
  if (audioLevel && Date.now() - lastLevel >= 1000) {
    lastLevel = Date.now();
    const r = await send('Runtime.evaluate', { expression: levelProbe, returnByValue: true });
    console.log(`page-run: audio ${r.result?.result?.value} at +${Date.now() - readyAt} ms`);
  }
  if (shotEvery && Date.now() - lastShot >= shotEvery) {
    lastShot = Date.now();
    const r = await send('Page.captureScreenshot', { format: 'png' });
    if (r.result) writeFileSync(`${shots}-${String(++shot).padStart(2, '0')}.png`, Buffer.from(r.result.data, 'base64'));
  }
}
const endedAt = Date.now();
for (const pull of all('pull')) {
  const [file, out] = pull.split('=');
  const r = await send('Runtime.evaluate', {
    expression: `(() => { try { const b = Module.FS.readFile(${JSON.stringify(file)}); let s = ''; for (const x of b) s += String.fromCharCode(x); return btoa(s); } catch (e) { return ''; } })()`,
    returnByValue: true });
  const data = r.result?.result?.value;
  if (data) writeFileSync(out, Buffer.from(data, 'base64'));
  else console.log(`page-run: ${file} is not in the page's files`);
}
// Let the page store its data folder (the commit's write to IndexedDB runs after the frame); a trap
// after the run's end (tearing the scenes down, say) still shows then.
await sleep(1500);
if (trap !== null) {
  console.log('page-run: the page stopped on an uncaught exception (a trap of the game\'s code, say)');
  ws.close();
  quit(1);
}
console.log(`page-run: exit status ${status} ${endedAt - tappedAt} ms after the tap, ${endedAt - started} ms after opening (expected ${expected})`);
ws.close();
for (const e of unseen) console.log(`page-run: no line of the page said "${e}"`);
quit(status === expected && unseen.size === 0 ? 0 : 1);
