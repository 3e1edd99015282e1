// The web build in Debian's Chromium as a phone (390x844 at a pixel ratio of 3, touch):
// the page draws, plays, keeps its data across reloads, visits and kills, holds while hidden,
// goes back with the browser, and plays offline from its service worker.
//   node --test web/tests/   (after web/build.sh; .ci/run runs it)
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let server;
test.before(async () => { server = await h.serve(); });
test.after(() => server.close());

// A fresh install through its first screens to the menu: the age gate and the consent panel.
async function toMenu(page) {
  await h.tap(page, 'AgeTensUp');
  await h.tap(page, 'AgeTensUp');
  await h.tap(page, 'AgeConfirm');
  await h.tap(page, 'ConsentAgree');
  await page.waitForFunction(() => window.skyclimb.where('ConsentAgree') === null);
}

// Closes what a new best shows over the menu, until the menu takes touches.
async function untilMenu(page) {
  const until = Date.now() + 20000;
  while (Date.now() < until) {
    for (const overlay of ['ShareScreenClose', 'CelebrationClose'])
      if (await h.shows(page, overlay)) await h.tap(page, overlay);
    if (await h.shows(page, 'StoreButton') && !(await h.shows(page, 'ShareScreenClose'))) return;
    await h.waitFrames(page, 10);
  }
}

// Taps in the play field `count` times, a few frames apart.
async function climb(page, count) {
  for (let i = 0; i < count; i++) {
    await page.touchscreen.tap(195, 600);
    await h.waitFrames(page, 8);
  }
}

const facts = (page) => page.evaluate(() => window.skyclimb.facts());
const setting = (page, key) => page.evaluate((k) => window.skyclimb.setting(k), key);

test('the page loads and draws at the phone\'s pixels, its loading bar gone', async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser.context, server.url);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight,
        loading: getComputedStyle(document.getElementById('loading')).display };
    });
    assert.deepEqual(canvas, { w: 1170, h: 2532, cssW: 390, cssH: 844, loading: 'none' });
    await h.waitFrames(page, 30);
    const dump = await h.dump(page);
    assert.ok(dump.objects.length > 0 && typeof dump.scene === 'string', 'the dump has the scene');
    assert.ok(dump.frame >= 30);
  } finally {
    await browser.close();
  }
});

test('a fresh install: Play starts a run, taps climb and score; a reload keeps coins, best and character; a second visit plays on its tower', async (t) => {
  const browser = await h.launch();
  const log = [];
  try {
    let page = await h.open(browser.context, server.url + '?seed=3', log);
    await toMenu(page);

    await t.test('a tap on Play starts a run and taps raise the score', async () => {
      await h.tap(page, 'PlayButton');
      await climb(page, 25);
      const f = await facts(page);
      assert.ok(f.player && f.player.started, 'the run started');
      assert.ok(f.score > 0, `the score rose (${f.score})`);
    });

    await t.test('a reload keeps coins, best score and the chosen character', async () => {
      // The run ends (the knight climbs on until something gets it), then coins from the
      // store's stand-in and a character bought with them.
      const until = Date.now() + 90000;
      while (!(await h.shows(page, 'BackToMenuButton')) && Date.now() < until) await climb(page, 1);
      await h.tap(page, 'BackToMenuButton');
      await untilMenu(page);
      await h.tap(page, 'StoreButton');
      await h.tap(page, 'BuyGoldpack1');
      await h.tap(page, 'PurchaseConfirm');
      // The store's "loading..." goes by itself when the pack is delivered; its celebration
      // closes on a tap once its first second is over.
      await h.tap(page, 'CelebrationClose');
      for (let i = 0; i < 10 && await h.shows(page, 'CelebrationClose'); i++) await h.tap(page, 'CelebrationClose');
      assert.ok(!(await h.shows(page, 'CelebrationClose')), 'the celebration closed');
      // Back to the menu with Escape, the browser's back (the first touch after a panel
      // closes can go to its fading cover: pressed again then).
      for (let i = 0; i < 3 && await h.shows(page, 'PanelBackButton'); i++) {
        await page.keyboard.press('Escape');
        await h.waitFrames(page, 40);
      }
      await h.tap(page, 'ShopButton');
      await h.tap(page, 'Character_viking');
      await h.tap(page, 'BuyCharacterConfirm');  // the shop asks once before spending
      await page.waitForFunction(() => window.skyclimb.setting('selectedSkin') === 'viking', null, { timeout: 10000 });
      const before = { coins: await setting(page, 'coins'), best: await setting(page, 'highscore'),
        skin: await setting(page, 'selectedSkin') };
      assert.ok(before.coins > 0 && before.best > 0, JSON.stringify(before));
      await page.waitForTimeout(1500);  // stored within about a second
      await page.reload();
      await page.evaluate(() => window.skyclimb.ready);
      const after = { coins: await setting(page, 'coins'), best: await setting(page, 'highscore'),
        skin: await setting(page, 'selectedSkin') };
      assert.deepEqual(after, before);
      await page.waitForFunction(() => window.skyclimb.facts().coins !== undefined, null, { timeout: 15000 });
      assert.equal((await facts(page)).coins, before.coins, 'the game shows the kept coins');
    });

    await t.test('a second visit plays with its tower and knight', async () => {
      await page.close();
      page = await h.open(browser.context, server.url, log);
      // The trial's second visits lost the tower and the knight within about 6 s of the menu,
      // and a run after Play fell through its first floor.
      await h.waitFrames(page, 360);
      assert.ok((await facts(page)).stage.floors > 0, 'the menu\'s tower stands');
      await h.tap(page, 'PlayButton');
      await h.waitFrames(page, 10);
      const start = await facts(page);
      await h.waitFrames(page, 90);
      const later = await facts(page);
      assert.ok(later.stage.floors > 0, 'floors stand');
      assert.ok(later.player, 'the knight is there');
      // A second visit's first floor may carry an enemy or a hazard from the start (no tutorial
      // then, and no seed given): a knight that meets one in its first seconds has died of
      // something, which the facts name; what never happens is a fall through the floor (the
      // trial's knight fell on, alive, while the view followed it down).
      if (later.player.dead) {
        assert.ok(later.player.killer !== 0, 'the knight was killed by something, not by a fall');
      } else {
        assert.ok(Math.abs(later.player.y - start.player.y) < 5, `the knight stands (${start.player.y} -> ${later.player.y})`);
        await climb(page, 10);
        assert.ok((await facts(page)).score > 0, 'and climbs');
      }
    });
  } finally {
    if (log.some((l) => /damaged|could not be saved|could not be read/.test(l))) console.log(log.join('\n'));
    await browser.close();
  }
});

// The page as another tab or a locked phone leaves it: hidden, with the event pages get.
const setHidden = (page, hidden) => page.evaluate((on) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => on });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (on ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// The data folder's copy in IndexedDB of `file`, and the file as the game has it now.
const storedAndLive = (page, file) => page.evaluate((name) => new Promise((resolve, reject) => {
  const path = '/libsdl/Skyclimb/skyclimb/' + name;
  const live = Array.from(Module.FS.readFile(path));
  const open = indexedDB.open('/libsdl');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
    get.onsuccess = () => resolve({ live, stored: get.result ? Array.from(get.result.contents) : null });
  };
}), file);

test('a hidden page runs no frames, saves at once, and comes back on the run\'s pause menu', async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser.context, server.url + '?seed=3');
    await toMenu(page);
    await h.tap(page, 'PlayButton');
    await climb(page, 6);
    await setHidden(page, true);
    const held = await h.frame(page);
    await page.waitForTimeout(700);
    assert.equal(await h.frame(page), held, 'no frames while hidden');
    await page.waitForFunction(() => new Promise((resolve) => {
      const r = indexedDB.open('/libsdl');
      r.onsuccess = () => { const g = r.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/libsdl/Skyclimb/skyclimb/settings.db'); g.onsuccess = () => resolve(!!g.result); };
    }), null, { timeout: 5000 });
    const { live, stored } = await storedAndLive(page, 'settings.db');
    assert.deepEqual(stored, live, 'the settings as they were when hidden are in IndexedDB');
    await setHidden(page, false);
    await h.waitFrames(page, 20);
    const f = await facts(page);
    assert.ok(f.player.paused || f.player.dead, `the run waits (${JSON.stringify(f.player)})`);
    if (!f.player.dead) assert.ok(await h.shows(page, 'ResumeButton'), 'on its pause menu');
  } finally {
    await browser.close();
  }
});

test('the browser\'s back and Escape do what the game\'s back button does', async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser.context, server.url + '?seed=3');
    await toMenu(page);
    for (const back of [() => page.goBack(), () => page.keyboard.press('Escape')]) {
      await h.tap(page, 'ShopButton');
      assert.ok(await h.shows(page, 'PanelBackButton'));
      await back();
      await h.waitFrames(page, 40);
      assert.ok(!(await h.shows(page, 'PanelBackButton')), 'the panel closed');
      assert.ok(await h.shows(page, 'PlayButton'), 'the menu is back');
      assert.ok(page.url().startsWith(server.url), 'the page stays');
    }
  } finally {
    await browser.close();
  }
});

test('the installed service worker serves the game with the network off', async () => {
  const browser = await h.launch();
  try {
    let page = await h.open(browser.context, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    await browser.context.setOffline(true);
    await page.reload();
    await page.evaluate(() => window.skyclimb.ready);
    await h.waitFrames(page, 30);
    assert.ok((await h.dump(page)).objects.length > 0);
  } finally {
    await browser.close();
  }
});

// A small seeded generator: the same moments on every run.
function random(seed) {
  return () => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; };
}

test('reloads, closed tabs and killed browsers at random moments keep all but the last second and a store that opens', async () => {
  let browser = await h.launch();
  const next = random(7);
  const log = [];
  try {
    let page = await h.open(browser.context, server.url + '?seed=3', log);
    await toMenu(page);
    for (let round = 0; round < 6; round++) {
      if (await h.shows(page, 'PlayButton')) await h.tap(page, 'PlayButton', 15000, 10);
      // Play for a random while, noting when each coin count was seen.
      const seen = [];
      const until = Date.now() + 1500 + next() * 2500;
      while (Date.now() < until) {
        await page.touchscreen.tap(195, 600);
        seen.push({ at: Date.now(), coins: await setting(page, 'coins') });
        await page.waitForTimeout(next() * 150);
      }
      const cut = Date.now();
      const how = ['reload', 'close', 'kill'][round % 3];
      if (how === 'reload') await page.reload();
      else if (how === 'close') { await page.close(); page = await browser.context.newPage(); await page.goto(server.url + '?seed=3'); }
      else { await browser.kill(); browser = await h.launch(browser.profile); page = await browser.context.newPage(); await page.goto(server.url + '?seed=3'); }
      page.on('console', (m) => log.push(m.text()));
      await page.evaluate(() => window.skyclimb.ready);
      const kept = seen.filter((s) => s.at < cut - 1200).reduce((m, s) => Math.max(m, s.coins || 0), 0);
      const now = (await setting(page, 'coins')) || 0;
      assert.ok(now >= kept, `${how} in round ${round}: ${now} coins kept, ${kept} seen more than a second before`);
      assert.ok(!log.some((l) => /settings: .*(damaged|could not)|integrity/.test(l)), 'the store opened whole');
    }
  } finally {
    await browser.close();
  }
});

test('a run recorded in the browser verifies with the desktop\'s --verify', async () => {
  const { spawnSync } = require('node:child_process');
  const fs = require('node:fs');
  const os = require('node:os');
  const path = require('node:path');
  const desktop = ['build', 'build-asan'].map((d) => path.join(h.ROOT, d, 'skyclimb')).find((p) => fs.existsSync(p));
  assert.ok(desktop, 'a desktop build (build/skyclimb or build-asan/skyclimb)');
  const browser = await h.launch();
  try {
    const page = await h.open(browser.context, server.url + '?seed=5&play');
    const until = Date.now() + 90000;
    while (!(await h.shows(page, 'BackToMenuButton')) && Date.now() < until) await climb(page, 1);
    // The run's recording is written as it ends, on the way to the menu.
    for (let i = 0; i < 3 && await h.shows(page, 'BackToMenuButton'); i++) await h.tap(page, 'BackToMenuButton');
    await untilMenu(page);
    await page.waitForFunction(() => Module.FS.analyzePath('/libsdl/Skyclimb/skyclimb/replays').exists, null, { timeout: 30000 });
    const folder = '/libsdl/Skyclimb/skyclimb/replays/';
    const files = await page.evaluate((dir) => Module.FS.readdir(dir).filter((f) => f.endsWith('.skyreplay'))
      .map((f) => ({ name: f, bytes: Array.from(Module.FS.readFile(dir + f)) })), folder);
    assert.ok(files.length > 0, 'the run was recorded');
    const out = fs.mkdtempSync(path.join(os.tmpdir(), 'skyclimb-web-rec-'));
    for (const f of files) {
      const file = path.join(out, f.name);
      fs.writeFileSync(file, Buffer.from(f.bytes));
      const run = spawnSync(desktop, ['--verify', file], { encoding: 'utf8',
        env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0', SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
      assert.equal(run.status, 0, `${f.name}: ${run.stdout}${run.stderr}`);
    }
    fs.rmSync(out, { recursive: true, force: true });
  } finally {
    await browser.close();
  }
});
