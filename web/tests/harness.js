// What the browser tests share: the site served on localhost, Debian's Chromium driven through
// the DevTools protocol (playwright-core; nothing downloads a browser) as a phone, and taps
// on the game's controls where the page shows them.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.SKY_WEB_SITE || path.join(ROOT, 'build-web', 'game', 'site');
// Chromium with nothing of its own on the network: no sync, no updates, no QUIC, no GPU.
const FLAGS = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-default-apps', '--mute-audio'];
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function browserPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  return '/usr/bin/chromium';
}

// Serves the site; resolves to { url, close }.
function serve(site = SITE) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(ROOT, 'web', 'serve.py'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /at (http:\/\/\S+)/.exec(out);
      if (m) resolve({ url: m[1], close: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

// A browser on a profile of its own, fresh unless given (its IndexedDB outlives the browser).
// kill() ends it at once, as a crash or a killed app would; close() ends it and drops the profile.
async function launch(profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skyclimb-chromium-'))) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath(), headless: true, args: FLAGS, ...PHONE,
  });
  const close = async () => {
    await context.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  const kill = async () => {
    // The browser this launch started: the one whose command line names this profile.
    const { execFileSync } = require('node:child_process');
    const pids = execFileSync('pgrep', ['-f', '--', `--user-data-dir=${profile}`]).toString().trim().split(/\s+/);
    for (const pid of pids) process.kill(Number(pid), 'SIGKILL');
    await context.close().catch(() => {});
  };
  return { context, close, kill, profile };
}

// Opens the game; resolves once its first frame is drawn. `log` collects the console.
async function open(context, url, log = []) {
  const page = await context.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.goto(url);
  await page.evaluate(() => window.skyclimb.ready);
  return page;
}

const frame = (page) => page.evaluate(() => window.skyclimb.frame());
const dump = async (page) => JSON.parse(await page.evaluate(() => window.skyclimb.dump()));

// Waits until the button `name` is on show, then taps it as a finger would, and lets the
// panels it opens or closes finish their fades (a fading panel's cover takes touches).
async function tap(page, name, timeoutMs = 15000, settleFrames = 40) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const at = await page.evaluate((n) => window.skyclimb.where(n), name);
    if (at) {
      await page.touchscreen.tap(at.x, at.y);
      await waitFrames(page, settleFrames);
      return;
    }
    if (Date.now() > until) {
      if (process.env.SKY_WEB_SHOTS) await page.screenshot({ path: `${process.env.SKY_WEB_SHOTS}/no-${name}.png` });
      throw new Error(`no "${name}" on show after ${timeoutMs} ms`);
    }
    await page.waitForTimeout(100);
  }
}
const shows = async (page, name) => (await page.evaluate((n) => window.skyclimb.where(n), name)) !== null;

// Waits until the game's frame counter has moved on by `frames`.
async function waitFrames(page, frames, timeoutMs = 30000) {
  const start = await frame(page);
  await page.waitForFunction((target) => window.skyclimb.frame() >= target, start + frames, { timeout: timeoutMs, polling: 50 });
}

module.exports = { ROOT, SITE, serve, launch, open, frame, dump, tap, shows, waitFrames };
