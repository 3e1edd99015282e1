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
      await h.tap(page, 'AlertOk');
      await page.waitForFunction(() => window.skyclimb.where('AlertOk') === null);
      // Back to the menu with Escape, the browser's back (the first touch after the alert
      // can go to its fading cover: pressed again then).
      for (let i = 0; i < 3 && await h.shows(page, 'PanelBackButton'); i++) {
        await page.keyboard.press('Escape');
        await h.waitFrames(page, 40);
      }
      await h.tap(page, 'ShopButton');
      await h.tap(page, 'Character_viking');
      for (const confirm of ['PurchaseConfirm', 'AlertOk'])
        if (await h.shows(page, confirm)) await h.tap(page, confirm);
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
      assert.ok(later.player && !later.player.dead, 'the knight is alive');
      assert.ok(Math.abs(later.player.y - start.player.y) < 5, `the knight stands (${start.player.y} -> ${later.player.y})`);
      await climb(page, 10);
      assert.ok((await facts(page)).score > 0, 'and climbs');
    });
  } finally {
    if (log.some((l) => /damaged|could not be saved|could not be read/.test(l))) console.log(log.join('\n'));
    await browser.close();
  }
});
