// The browser build checked in headless Chromium, driven over the DevTools protocol on a pipe (no
// network port for the browser, no npm package). scripts/web.sh --test runs it with the site served
// on 127.0.0.1 and the native build's reference files made first:
//   node web/test.mjs SITE_URL CHROMIUM REFERENCE_DIR OUT_DIR
// REFERENCE_DIR holds summary.json (the native summary of the headless run below), prefs.json (its
// saves) and frame.png (the native frame at game time 1.5 s, 540 x 1170). Every check prints one line;
// the exit code is 0 only when all passed.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [site, chromium, referenceDir, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node web/test.mjs SITE_URL CHROMIUM REFERENCE_DIR OUT_DIR');
  process.exit(2);
}
const WIDTH = 540;
const HEIGHT = 1170;
const HEADLESS_RUN = '?headless&autoplay&levels=5&seed=7&summary';

// One DevTools connection over the pipe Chromium opens on its fds 3 (in) and 4 (out): JSON messages
// ended by a NUL byte.
class DevTools {
  constructor(input, output) {
    this.input = input;
    this.next = 0;
    this.pending = new Map();
    this.listeners = new Set();
    let buffered = '';
    output.on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
  }

  receive(message) {
    if (message.id !== undefined && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = ++this.next;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.input.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    });
  }
}

// A page of the browser and what its console has said.
class Page {
  constructor(tools, sessionId) {
    this.tools = tools;
    this.sessionId = sessionId;
    this.lines = [];
    tools.listeners.add((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description).join(' ');
        this.lines.push({ level: message.params.type, text, at: Date.now() });
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        this.lines.push({ level: 'exception', text: details.exception?.description ?? details.text, at: Date.now() });
      }
    });
  }

  send(method, params) {
    return this.tools.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }

  async open(query) {
    this.lines = [];
    this.openedAt = Date.now();
    await this.send('Page.navigate', { url: site + query });
  }

  // The first console line matching `pattern`, waited for.
  async line(pattern, seconds) {
    return waitFor(() => this.lines.find((l) => pattern.test(l.text)), seconds, `a console line ${pattern}`);
  }

  errors() {
    return this.lines.filter((l) => l.level === 'error' || l.level === 'exception').map((l) => l.text);
  }
}

// A probe that throws counts as not yet: a page that is still loading has neither its elements nor the
// program's exports.
async function waitFor(probe, seconds, what) {
  const until = Date.now() + seconds * 1000;
  let failure = '';
  for (;;) {
    try {
      const value = await probe();
      if (value) return value;
    } catch (error) {
      failure = ` (last: ${error.message})`;
    }
    if (Date.now() > until) throw new Error(`gave up after ${seconds} s waiting for ${what}${failure}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const results = [];
let current = null;  // the page the checks use, whose console a failure shows
async function check(name, body) {
  try {
    const detail = await body();
    results.push(true);
    console.log(`web test: PASS ${name}${detail ? ': ' + detail : ''}`);
  } catch (error) {
    results.push(false);
    console.log(`web test: FAIL ${name}: ${error.message}`);
    if (current) for (const line of current.lines.slice(-12)) console.log(`  console ${line.level}: ${line.text}`);
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// One upward drag of the mouse or of a finger over the middle of the canvas.
async function drag(page, kind) {
  const x = WIDTH / 2;
  const points = [0, 1, 2, 3, 4, 5, 6].map((i) => HEIGHT * 0.7 - i * 40);
  const pause = () => new Promise((resolve) => setTimeout(resolve, 50));
  if (kind === 'mouse') {
    await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y: points[0] });
    await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y: points[0], button: 'left', clickCount: 1 });
    for (const y of points.slice(1)) {
      await pause();
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, button: 'left', buttons: 1 });
    }
    await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y: points.at(-1), button: 'left', clickCount: 1 });
  } else {
    await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y: points[0], id: 1 }] });
    for (const y of points.slice(1)) {
      await pause();
      await page.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
    }
    await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

// A drag made once the game takes one, and the throws it made, counted a second after the first.
async function throwOnce(page, kind) {
  await waitFor(() => page.evaluate('Module._hoops_can_throw()'), 60, 'the game to take a drag');
  const before = await page.evaluate('Module._hoops_throws()');
  await drag(page, kind);
  await waitFor(async () => (await page.evaluate('Module._hoops_throws()')) > before, 20, `a throw by ${kind}`);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  return (await page.evaluate('Module._hoops_throws()')) - before;
}

function withoutWallTime(summary) {
  const parsed = JSON.parse(summary);
  delete parsed.wall_seconds;
  return JSON.stringify(parsed);
}

// One headless Chromium with a profile of its own, driven over its pipe; `flags` are added to its
// command line.
class Browser {
  constructor(flags = []) {
    this.profile = mkdtempSync(join(tmpdir(), 'hoops-web-test-'));
    this.process = spawn(
      chromium,
      ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        '--remote-debugging-pipe', `--user-data-dir=${this.profile}`, `--window-size=${WIDTH},${HEIGHT}`,
        '--autoplay-policy=no-user-gesture-required', '--no-first-run', '--no-default-browser-check',
        ...flags, 'about:blank'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.log = '';
    this.process.stderr.on('data', (chunk) => { this.log += chunk; });
    this.tools = new DevTools(this.process.stdio[3], this.process.stdio[4]);
  }

  async newPage() {
    const { targetId } = await this.tools.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.tools.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this.tools, sessionId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
    // A headless browser has no vibrator: the page's calls are counted instead.
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: 'window.hoopsVibrations = []; navigator.vibrate = (p) => { window.hoopsVibrations.push(p); return true; };',
    });
    return page;
  }

  // The profile goes once the browser has let go of it.
  async close() {
    const exited = new Promise((resolve) => this.process.once('exit', resolve));
    this.process.kill();
    await exited;
    // Its helper processes may still be writing for a moment after it has gone.
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch (error) {
      console.log(`web test: note: the browser profile ${this.profile} was left behind (${error.code})`);
    }
  }
}

let status = 1;
const browser = new Browser();
try {
  const page = await browser.newPage();
  current = page;
  const reference = JSON.parse(readFileSync(join(referenceDir, 'summary.json'), 'utf8'));

  await check('a headless bot run of 5 levels gives the native summary', async () => {
    await page.open(HEADLESS_RUN);
    await page.line(/the run ended with exit code 0/, 300);
    await waitFor(() => page.evaluate('window.hoopsSaves.written > 0 && !window.hoopsSaves.busy'), 30, 'the saves written to IndexedDB');
    const summary = page.lines.find((l) => l.text.startsWith('{"levels_won"'));
    expect(summary, 'no summary line in the console');
    const got = withoutWallTime(summary.text);
    const want = withoutWallTime(JSON.stringify(reference));
    expect(got === want, `browser ${got}, native ${want}`);
    expect(page.errors().length === 0, `errors: ${page.errors().join(' | ')}`);
    return got;
  });

  let loadTimes = '';
  await check('a reload keeps the progress and the first frame comes without errors', async () => {
    await page.open('');
    const saved = JSON.parse(readFileSync(join(referenceDir, 'prefs.json'), 'utf8'));
    const loaded = await page.line(/Coins: \d+\. LastPassedLevel: \d+\./, 60);
    const [, coins, level] = /Coins: (\d+)\. LastPassedLevel: (\d+)\./.exec(loaded.text).map(Number);
    expect(coins === saved.ints.Coins && level === saved.ints.LastLevelPassed,
      `loaded coins ${coins} and level ${level}, the native run saved ${saved.ints.Coins} and ${saved.ints.LastLevelPassed}`);
    const first = await page.line(/window: first frame shown/, 60);
    const playable = await page.line(/window: play can start/, 60);
    loadTimes = `first frame ${((first.at - page.openedAt) / 1000).toFixed(2)} s and play can start ` +
      `${((playable.at - page.openedAt) / 1000).toFixed(2)} s after navigation (${first.text.replace(/^info: /, '')}; ` +
      `${playable.text.replace(/^info: /, '')})`;
    expect(page.errors().length === 0, `errors: ${page.errors().join(' | ')}`);
    return `coins ${coins}, last passed level ${level}; ${loadTimes}`;
  });

  await check('an upward mouse drag throws one ball', async () => {
    const made = await throwOnce(page, 'mouse');
    expect(made === 1, `${made} throws`);
  });

  await check('an upward touch drag throws one ball', async () => {
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    const made = await throwOnce(page, 'touch');
    expect(made === 1, `${made} throws`);
    expect(page.errors().length === 0, `errors: ${page.errors().join(' | ')}`);
  });

  await check('the balls hitting things vibrate the phone', async () => {
    const pulses = await waitFor(() => page.evaluate('window.hoopsVibrations.length'), 20, 'a vibration');
    return `${pulses} pulses`;
  });

  await check('the frame at game time 1.5 s matches the native one', async () => {
    // A fresh store, as the native reference had: IndexedDB cleared first.
    await page.send('Storage.clearDataForOrigin', { origin: new URL(site).origin, storageTypes: 'indexeddb' });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });
    await page.open('?screenshot=1.5');
    await page.line(/the run ended with exit code 0/, 120);
    const bytes = await page.evaluate('btoa(Array.from(FS.readFile("/screenshot.png"), (b) => String.fromCharCode(b)).join(""))');
    const shot = join(outDir, 'browser-frame.png');
    writeFileSync(shot, Buffer.from(bytes, 'base64'));
    // ImageMagick prints the PSNR on stderr and exits 1 when the pictures differ at all.
    let measured;
    try {
      measured = execFileSync('compare', ['-metric', 'PSNR', shot, join(referenceDir, 'frame.png'), 'null:'],
        { stdio: ['ignore', 'pipe', 'pipe'] }).toString();
    } catch (error) {
      measured = error.stderr.toString();
    }
    const psnr = measured.trim() === 'inf' ? Infinity : parseFloat(measured);
    expect(Number.isFinite(psnr) || psnr === Infinity, `compare said "${measured.trim()}"`);
    expect(psnr >= 40, `PSNR ${psnr} dB (at least 40 wanted); the browser's frame is ${shot}`);
    return `PSNR ${psnr === Infinity ? 'inf' : psnr.toFixed(1)} dB`;
  });

  await check('a browser without WebGL 2 gets a message instead of the game', async () => {
    const plain = new Browser(['--disable-3d-apis']);
    try {
      const bare = await plain.newPage();
      current = bare;
      await bare.open('');
      const text = await waitFor(() => bare.evaluate(
        '(() => { const m = document.getElementById("message"); return m && getComputedStyle(m).display === "flex" && m.textContent; })()'),
        30, 'the message');
      expect(/WebGL 2/.test(text), `the message says "${text}"`);
      expect(!(await bare.evaluate('"Module" in window && !!window.Module.canvas')), 'the game was started anyway');
      return `"${text.slice(0, 50)}…"`;
    } finally {
      current = page;
      await plain.close();
    }
  });

  status = results.every(Boolean) ? 0 : 1;
  console.log(`web test: ${results.filter(Boolean).length} of ${results.length} checks passed`);
} catch (error) {
  console.log(`web test: FAIL ${error.message}`);
} finally {
  await browser.close();
  if (status !== 0 && browser.log) writeFileSync(join(outDir, 'chromium.log'), browser.log);
}
process.exit(status);
