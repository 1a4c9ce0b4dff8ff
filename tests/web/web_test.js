#!/usr/bin/env node
// The browser test of the web build: Debian's Chromium, headless with WebGL on SwiftShader, driven
// through the DevTools protocol (puppeteer-core). The page comes from a server on 127.0.0.1 and the
// browser is kept from every other address. Cases:
//   trace-*      a walkthrough script replayed through the page's script entry gives the headless
//                host's trace line for line (audio lines included);
//   pictures     the title, a scene mid-way and a completion board drawn by WebGL match the headless
//                software renderer's pictures (velmora-picture-diff's tolerance);
//   lost-context WebGL's context lost and given back mid-scene: the next picture is the same;
//   settings     a value stored survives a reload of the page;
//   damaged      a cut picture and a garbled sound in the data file: one log line each, same trace;
//   no-webgl     a browser without WebGL gets a message, not a blank canvas;
//   no-storage   refused IndexedDB: the values stay for the visit, logged, the game runs;
//   analytics    an analytics hit to a closed port fails without stopping the game;
//   device-class the page's size in device pixels picks the device class; ?device=WxH overrides it;
//   keys-and-visibility  Escape is the back key, a hidden page the background;
//   first-touch  music waits for the first touch, then sounds;
//   load         download sizes and the time from page load to the first title frame (printed).
//
//   node web_test.js --site DIR --headless BIN --scripts DIR [--picture-diff BIN] [--keep DIR]
//                    [--chromium BIN] [--only NAME,...]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function parseArgs(argv) {
  const out = { chromium: '/usr/bin/chromium', keep: '', pictureDiff: '', only: '' };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '').replace(/-(\w)/g, (m, c) => c.toUpperCase());
    out[key] = argv[i + 1];
  }
  for (const need of ['site', 'headless', 'scripts'])
    if (!out[need]) throw new Error('--' + need + ' is required');
  return out;
}
const args = parseArgs(process.argv.slice(2));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-web-test-'));
const keep = args.keep || path.join(work, 'keep');
fs.mkdirSync(keep, { recursive: true });

// The server --------------------------------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const served = {}; // file name -> bytes sent
// /damaged/... serves the page with another data file (see the damaged case).
const roots = { '': args.site, damaged: path.join(work, 'damaged') };
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  let parts = url.pathname.split('/').filter(Boolean);
  let root = '';
  if (parts[0] === 'damaged') { root = 'damaged'; parts = parts.slice(1); }
  const name = parts.join('/') || 'index.html';
  if (name.includes('..')) { res.writeHead(400); res.end(); return; }
  let file = path.join(roots[root], name);
  if (root && !fs.existsSync(file)) file = path.join(args.site, name);
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    served[name] = body.length;
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    res.end(body);
  });
});

function listen(s) {
  return new Promise((resolve) => s.listen(0, '127.0.0.1', () => resolve(s.address().port)));
}

// A port nothing listens on (taken, then closed).
async function closedPort() {
  const s = net.createServer();
  const port = await listen(s);
  await new Promise((r) => s.close(r));
  return port;
}

// The headless host ----------------------------------------------------------------------------------
function headlessTrace(scriptText, shotsDir) {
  const scriptFile = path.join(work, 'script-' + Date.now() + '-' + Math.random().toString(36).slice(2));
  fs.writeFileSync(scriptFile, scriptText);
  const traceFile = scriptFile + '.trace';
  const argv = ['--script', scriptFile, '--trace', traceFile];
  if (shotsDir) argv.push('--screenshots', shotsDir);
  const r = childProcess.spawnSync(args.headless, argv, {
    env: Object.assign({}, process.env, { SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', LC_ALL: 'C.UTF-8' }),
    encoding: 'utf8', maxBuffer: 64 << 20 });
  if (r.status !== 0) throw new Error('velmora-headless exited ' + r.status + ': ' + r.stderr.slice(-2000));
  return fs.readFileSync(traceFile, 'utf8');
}

// The browser ------------------------------------------------------------------------------------------
let browser = null;
let port = 0;
const outside = []; // requests the browser tried to send anywhere but here

async function launch() {
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--lang=en-US',
                 '--window-size=800,1100', '--no-first-run', '--no-default-browser-check',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--disable-default-apps', '--disable-domain-reliability', '--metrics-recording-only',
                 '--disable-features=MediaRouter,OptimizationHints,Translate',
                 '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
                 '--autoplay-policy=user-gesture-required'];
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: args.chromium, headless: true, args: flags,
                                     userDataDir: path.join(work, 'profile'), protocolTimeout: 600000,
                                     defaultViewport: { width: 800, height: 1100 } });
}

// A page in a fresh profile of its own (empty IndexedDB), or in `context` when given.
async function openPage(query, { context = null, before = null, viewport = null } = {}) {
  const ctx = context || await browser.createBrowserContext();
  const page = await ctx.newPage();
  if (viewport) await page.setViewport(viewport);
  page.setDefaultTimeout(300000);
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    const u = new URL(r.url());
    if ((u.protocol === 'http:' && u.hostname === '127.0.0.1') || u.protocol === 'data:' || u.protocol === 'blob:') {
      r.continue();
    } else {
      outside.push(r.url());
      r.abort();
    }
  });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto('http://127.0.0.1:' + port + '/' + query, { waitUntil: 'load' });
  return { page, context: ctx, log };
}

async function ready(page) {
  return page.evaluate(() => window.velmora.ready.then((v) => ({ drawsPixels: v.drawsPixels, device: v.device })));
}

async function runScript(page, text) {
  return page.evaluate((t) => window.velmora.runScript(t), text);
}

function firstDifference(a, b) {
  const x = a.split('\n'), y = b.split('\n');
  for (let i = 0; i < Math.max(x.length, y.length); ++i)
    if (x[i] !== y[i]) return 'line ' + (i + 1) + ': headless ' + JSON.stringify(x[i]) + ', web ' + JSON.stringify(y[i]);
  return null;
}

function readScript(name) {
  return fs.readFileSync(path.join(args.scripts, name), 'utf8');
}

// The cases ----------------------------------------------------------------------------------------------
const cases = [];
function testCase(name, fn) { cases.push({ name, fn }); }

for (const script of ['eye.script', 'whole-game.script']) {
  testCase('trace-' + script.replace('.script', ''), async () => {
    const text = readScript(script);
    const expected = headlessTrace(text);
    const { page, context } = await openPage('?device=768x1024&hold');
    await ready(page);
    const started = Date.now();
    const r = await runScript(page, text);
    const seconds = (Date.now() - started) / 1000;
    await context.close();
    fs.writeFileSync(path.join(keep, script + '.web.trace'), r.trace);
    if (r.exit !== 0) throw new Error('the script ended with status ' + r.exit);
    const diff = firstDifference(expected, r.trace);
    if (diff) throw new Error('trace differs at ' + diff);
    if (!/panel next moving/.test(r.trace)) throw new Error('the trace never shows the completion board\'s invitation');
    return expected.split('\n').length - 1 + ' trace lines the same, replayed in ' + seconds.toFixed(1) + ' s';
  });
}

// eye.script with pictures: the title, the second view as it starts, and the completion board.
function picturesScript() {
  const lines = readScript('eye.script').split('\n');
  const title = lines.indexOf('expect scene HelloWorld');
  const midway = lines.findIndex((l) => l.startsWith('# --- View 2'));
  if (title < 0 || midway < 0) throw new Error('eye.script no longer has the lines the pictures follow');
  // The board opens some 3 s after the last tool and is ticked through by the end of the wait after it.
  const board = lines.lastIndexOf('wait 4');
  if (board < midway) throw new Error('eye.script no longer ends with the wait for its board');
  lines.splice(board + 1, 0, 'screenshot board.png');
  lines.splice(midway, 0, 'screenshot midway.png');
  lines.splice(title + 1, 0, 'wait 1', 'screenshot title.png');
  return lines.join('\n') + '\n';
}

testCase('pictures', async () => {
  const { page, context } = await openPage('?device=768x1024&hold');
  const info = await ready(page);
  if (!info.drawsPixels) {
    await context.close();
    return 'SKIPPED: this build draws nothing in the browser (no GLES renderer linked), so there are no pictures to compare';
  }
  const text = picturesScript();
  const r = await runScript(page, text);
  const names = ['title.png', 'midway.png', 'board.png'];
  const shots = {};
  for (const n of names) shots[n] = await page.evaluate((x) => window.velmora.screenshot(x), n);
  await context.close();
  if (r.exit !== 0) throw new Error('the script ended with status ' + r.exit);
  const soft = path.join(keep, 'software');
  headlessTrace(text, soft);
  const results = [];
  for (const n of names) {
    if (!shots[n]) throw new Error('the page saved no ' + n);
    const web = path.join(keep, 'web-' + n);
    fs.writeFileSync(web, Buffer.from(shots[n], 'base64'));
    if (!args.pictureDiff) { results.push(n + ' saved (no velmora-picture-diff to compare with)'); continue; }
    const d = childProcess.spawnSync(args.pictureDiff, [web, path.join(soft, n)], { encoding: 'utf8' });
    if (d.status !== 0) throw new Error(n + ' differs from the software renderer\'s: ' + (d.stdout + d.stderr).trim());
    results.push(n + ': ' + d.stdout.trim());
  }
  return results.join('; ');
});

testCase('lost-context', async () => {
  const { page, context } = await openPage('?device=768x1024&hold');
  const info = await ready(page);
  if (!info.drawsPixels) {
    await context.close();
    return 'SKIPPED: this build draws nothing in the browser (no GLES renderer linked)';
  }
  const script = readScript('eye.script').split('\n');
  const scene = script.indexOf('expect scene phase1Eyeview1');
  await runScript(page, script.slice(0, scene + 1).join('\n') + '\nwait 1\nscreenshot before.png\n');
  await page.evaluate(() => new Promise((resolve, reject) => {
    const canvas = document.getElementById('canvas');
    const lose = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    if (!lose) { reject(new Error('no WEBGL_lose_context')); return; }
    canvas.addEventListener('webglcontextlost', () => setTimeout(() => lose.restoreContext(), 50), { once: true });
    canvas.addEventListener('webglcontextrestored', () => setTimeout(resolve, 0), { once: true });
    lose.loseContext();
  }));
  const restores = await page.evaluate(() => window.velmora.contextRestores);
  const r = await runScript(page, 'screenshot after.png\n');
  const before = await page.evaluate(() => window.velmora.screenshot('before.png'));
  const after = await page.evaluate(() => window.velmora.screenshot('after.png'));
  await context.close();
  if (restores !== 1) throw new Error('the page saw ' + restores + ' restored contexts');
  if (r.exit !== 0 || !before || !after) throw new Error('no pictures around the lost context');
  fs.writeFileSync(path.join(keep, 'lost-before.png'), Buffer.from(before, 'base64'));
  fs.writeFileSync(path.join(keep, 'lost-after.png'), Buffer.from(after, 'base64'));
  if (before === after) return 'the picture after the new context is the same, byte for byte';
  if (!args.pictureDiff) throw new Error('the picture after the new context differs (kept in ' + keep + ')');
  const d = childProcess.spawnSync(args.pictureDiff, [path.join(keep, 'lost-after.png'), path.join(keep, 'lost-before.png')],
                                   { encoding: 'utf8' });
  if (d.status !== 0) throw new Error('the picture after the new context differs: ' + (d.stdout + d.stderr).trim());
  return 'the picture after the new context matches: ' + d.stdout.trim();
});

testCase('settings', async () => {
  const { page, context } = await openPage('?device=768x1024&hold');
  await ready(page);
  const first = await runScript(page, 'wait 1.6\nhost adcolony-available\nframes 2\n');
  if (!/store isAdColonyAdAvailable=true/.test(first.trace)) throw new Error('the value was never stored');
  // The copy into IndexedDB is asynchronous: wait for it.
  await page.waitForFunction(() => window.velmora.persisted > 0 && !window.velmora.persisting);
  await page.reload({ waitUntil: 'load' });
  await ready(page);
  const stored = JSON.parse(await page.evaluate(() => window.velmora.settingsFile()) || '{}');
  const second = await page.evaluate(() => window.velmora.trace());
  await context.close();
  const value = stored.isAdColonyAdAvailable;
  if (!value || JSON.stringify(value) !== JSON.stringify({ bool: true }))
    throw new Error('after the reload the store holds ' + JSON.stringify(value));
  if (!/scene SplashScreen/.test(second)) throw new Error('the reloaded page did not launch the game');
  return 'isAdColonyAdAvailable read back after a reload';
});

testCase('no-webgl', async () => {
  const { page, context } = await openPage('?device=768x1024', { before: () => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
    };
  } });
  const shown = await page.evaluate(() => {
    const m = document.getElementById('message');
    return { hidden: m.hidden, text: m.textContent, canvas: getComputedStyle(document.getElementById('canvas')).display };
  });
  await page.screenshot({ path: path.join(keep, 'page-no-webgl.png') });
  await context.close();
  if (shown.hidden || !/WebGL/.test(shown.text)) throw new Error('no message about WebGL: ' + JSON.stringify(shown));
  if (shown.canvas !== 'none') throw new Error('the blank canvas is still shown');
  return JSON.stringify(shown.text.slice(0, 60) + '…');
});

testCase('no-storage', async () => {
  const { page, context, log } = await openPage('?device=768x1024&hold', { before: () => {
    Object.defineProperty(window, 'indexedDB', { get() { return { open() { throw new Error('storage refused'); } }; } });
  } });
  await ready(page);
  const r = await runScript(page, 'wait 1.6\nhost adcolony-available\nframes 2\n');
  const storage = await page.evaluate(() => window.velmora.storage);
  const file = await page.evaluate(() => window.velmora.settingsFile());
  await context.close();
  if (storage !== 'session') throw new Error('storage is ' + storage);
  if (!log.some((l) => /settings: the browser refused/.test(l))) throw new Error('the refusal was not logged');
  if (r.exit !== 0 || !/scene HelloWorld/.test(r.trace)) throw new Error('the game did not run on');
  if (!file || !/isAdColonyAdAvailable/.test(file)) throw new Error('the value was not kept for the visit');
  return 'values kept for the visit, refusal logged';
});

testCase('analytics', async () => {
  const closed = await closedPort();
  const { page, context } = await openPage('?device=768x1024&hold&analytics=' +
                                           encodeURIComponent('http://127.0.0.1:' + closed));
  await ready(page);
  // The hit goes out with the title; its failure can only arrive between frames, so play live.
  await runScript(page, 'wait 1.6\nexpect scene HelloWorld\n');
  await page.evaluate(() => window.velmora.play());
  await page.waitForFunction(() => /http done 0/.test(window.velmora.trace()), { timeout: 60000 });
  const trace = await page.evaluate(() => window.velmora.trace());
  await page.waitForFunction(() => window.velmora.framesPlayed > 30);
  await context.close();
  const sent = trace.match(/http GET (\S+)/);
  if (!sent || !sent[1].startsWith('http://127.0.0.1:' + closed + '/collect?'))
    throw new Error('no hit to the closed port: ' + (sent && sent[1]));
  return 'hit failed (http done 0), the game kept playing';
});

testCase('damaged', async () => {
  // A copy of the data file with a cut picture and a garbled sound, served under /damaged/.
  const stage = path.join(work, 'damaged-assets');
  fs.cpSync(args.assets, stage, { recursive: true });
  const picture = 'MainScreen_title.png', sound = 'tap.mp3';
  for (const f of [picture, sound])
    if (!fs.existsSync(path.join(stage, f))) throw new Error('the assets have no ' + f);
  const pic = fs.readFileSync(path.join(stage, picture));
  fs.writeFileSync(path.join(stage, picture), pic.subarray(0, pic.length >> 1));
  fs.writeFileSync(path.join(stage, sound), Buffer.from('this is not a sound'.repeat(50)));
  fs.mkdirSync(roots.damaged, { recursive: true });
  const p = childProcess.spawnSync('python3', [args.packager, path.join(roots.damaged, 'velmora.data'),
                                               '--preload', stage + '@/assets',
                                               '--js-output=' + path.join(roots.damaged, 'velmora-data.js')],
                                   { encoding: 'utf8' });
  if (p.status !== 0) throw new Error('file_packager: ' + p.stderr);
  const text = readScript('eye.script');
  const expected = headlessTrace(text);
  const { page, context, log } = await openPage('damaged/?device=768x1024&hold');
  await ready(page);
  const r = await runScript(page, text);
  await page.evaluate(() => window.velmora.play());
  await page.waitForFunction(() => window.velmora.framesPlayed > 30);
  await context.close();
  if (r.exit !== 0) throw new Error('the script ended with status ' + r.exit);
  const diff = firstDifference(expected, r.trace);
  if (diff) throw new Error('trace differs at ' + diff);
  const about = (name) => log.filter((l) => l.includes('"' + name + '"') || l.includes('/' + name + '"'));
  const pictureLines = about(picture), soundLines = about(sound);
  if (pictureLines.length !== 1) throw new Error('log lines about ' + picture + ': ' + JSON.stringify(pictureLines));
  if (soundLines.length !== 1) throw new Error('log lines about ' + sound + ': ' + JSON.stringify(soundLines));
  return pictureLines[0] + ' | ' + soundLines[0];
});

testCase('first-touch', async () => {
  const { page, context } = await openPage('?device=768x1024');
  await ready(page);
  await page.waitForFunction(() => window.velmora.scenes.some((s) => s.name === 'HelloWorld'), { timeout: 60000 });
  const before = await page.evaluate(() => Module.webAudio.state());
  // A touch on the title's empty sky (before 5.5 s the title takes no touches: nothing else happens).
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.click(box.x + box.width * 0.1, box.y + box.height * 0.05);
  await page.waitForFunction(() => Module.webAudio.state().music.sounding, { timeout: 30000 });
  const after = await page.evaluate(() => Module.webAudio.state());
  await context.close();
  if (!before.music.path) throw new Error('no music was asked for on the title');
  if (before.music.sounding || before.unlocked) throw new Error('music sounded before any touch');
  if (after.context !== 'running') throw new Error('the audio context is ' + after.context);
  return 'music ' + after.music.path + ' started with the first touch';
});

// The page's size in device pixels decides the device class, as a phone's screen does; ?device wins.
const deviceRows = [
  { name: '16:9 phone', viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    query: '', line: 'device 750 1334 isIphone=0 isIphone5=1 I5_Height=44 LanguageID=13' },
  { name: 'small phone', viewport: { width: 320, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    query: '', line: 'device 640 960 isIphone=1 isIphone5=0 I5_Height=0 LanguageID=13' },
  { name: 'forced tablet', viewport: { width: 375, height: 667, deviceScaleFactor: 2 },
    query: 'device=1536x2048', line: 'device 1536 2048 isIphone=0 isIphone5=0 I5_Height=0 LanguageID=13' },
];
testCase('device-class', async () => {
  const seen = [];
  for (const row of deviceRows) {
    const { page, context } = await openPage('?hold&' + row.query, { viewport: row.viewport });
    await ready(page);
    const trace = await page.evaluate(() => window.velmora.trace());
    if (row.name === '16:9 phone') {
      await runScript(page, 'wait 7\n');
      await page.evaluate(() => window.velmora.play());
      await page.waitForFunction(() => window.velmora.framesPlayed > 5);
      await page.screenshot({ path: path.join(keep, 'page-phone-title.png') });
    }
    await context.close();
    const line = (trace.match(/^0 (device .*)$/m) || [])[1];
    if (line !== row.line) throw new Error(row.name + ': ' + line + ', not ' + row.line);
    seen.push(row.name + ' ' + line.split(' ').slice(1, 3).join('x'));
  }
  return seen.join('; ');
});

// Escape is the back key, and a hidden page is the background, through the page's own listeners.
testCase('keys-and-visibility', async () => {
  const { page, context } = await openPage('?device=768x1024&hold');
  await ready(page);
  const script = readScript('eye.script').split('\n');
  const upTo = script.indexOf('expect scene LevelScreen');
  // The level screen takes its back key after a few seconds.
  await runScript(page, script.slice(0, upTo + 1).join('\n') + '\nwait 4\n');
  await page.evaluate(() => window.velmora.play());
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => /scene HelloWorld[\s\S]*scene LevelScreen[\s\S]*scene HelloWorld/.test(window.velmora.trace()),
                             { timeout: 30000 });
  const hide = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hide(true);
  const paused = await page.evaluate(() => window.velmora.trace());
  await hide(false);
  const resumed = await page.evaluate(() => window.velmora.trace());
  await context.close();
  const tail = paused.split('\n').slice(-6).join(' | ');
  if (!/music pause/.test(paused.slice(-400))) throw new Error('hiding the page did not pause: ' + tail);
  if (!/music resume/.test(resumed.slice(paused.length))) throw new Error('showing the page did not resume');
  return 'Escape went back to the title; hidden → music pause, shown → music resume';
});

testCase('load', async () => {
  for (const k of Object.keys(served)) delete served[k];
  const { page, context } = await openPage('?device=768x1024');
  await ready(page);
  await page.waitForFunction(() => window.velmora.titleFrameMs !== null, { timeout: 60000 });
  const t = await page.evaluate(() => ({ title: window.velmora.titleFrameMs, started: window.velmora.startedMs }));
  await page.screenshot({ path: path.join(keep, 'page-title.png') });
  await context.close();
  const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
  const sizes = ['velmora.wasm', 'velmora.js', 'velmora.data', 'velmora-data.js', 'velmora-page.js', 'index.html']
    .map((f) => f + ' ' + kib(served[f] || 0)).join(', ');
  return 'download: ' + sizes + '; launched after ' + (t.started / 1000).toFixed(2) + ' s, first title frame after ' +
         (t.title / 1000).toFixed(2) + ' s (the splash lasts 1.5 s)';
});

// ------------------------------------------------------------------------------------------------------
(async () => {
  port = await listen(server);
  await launch();
  const only = args.only ? args.only.split(',') : null;
  let failed = 0;
  for (const c of cases) {
    if (only && !only.includes(c.name)) continue;
    const started = Date.now();
    try {
      const note = await c.fn();
      console.log('PASS ' + c.name + ' (' + ((Date.now() - started) / 1000).toFixed(1) + ' s): ' + (note || ''));
    } catch (e) {
      ++failed;
      console.log('FAIL ' + c.name + ': ' + (e && e.stack ? e.stack : e));
    }
  }
  if (outside.length) {
    ++failed;
    console.log('FAIL the browser tried to reach other addresses: ' + [...new Set(outside)].join(' '));
  }
  await browser.close();
  server.close();
  if (failed || args.keep) console.log('pictures and traces in ' + keep);
  else fs.rmSync(work, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.log('FAIL ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
