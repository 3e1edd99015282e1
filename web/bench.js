// The web build's figures, measured in Debian's Chromium as a phone (390x844, pixel ratio 3):
// the download (gzip of every file the page loads), the time from navigation to the first
// drawn frame, the frame rate and the game's own time a frame, on the menu and in a run.
//   node web/bench.js             (after web/build.sh; `taskset -c 0 node web/bench.js` pins
//                                  the browser to one core)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('./tests/harness');

function downloadSize(site) {
  const files = ['index.html', 'skyclimb.js', 'skyclimb.wasm', 'skyclimb.data', 'manifest.webmanifest', 'icon.png', 'sw.js'];
  const sizes = {};
  let total = 0;
  for (const f of files) {
    const gz = zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
    sizes[f] = gz;
    total += gz;
  }
  return { total, sizes };
}

// Frames shown and the game's own time over `ms` of the page's life.
async function rates(page, ms) {
  await page.evaluate(() => window.skyclimb.takeWorkTimes());
  const start = await h.frame(page);
  const t0 = Date.now();
  await page.waitForTimeout(ms);
  const frames = (await h.frame(page)) - start;
  const work = await page.evaluate(() => window.skyclimb.takeWorkTimes());
  return { fps: frames / ((Date.now() - t0) / 1000), meanMs: work.meanMs, worstMs: work.worstMs };
}

(async () => {
  const server = await h.serve();
  const size = downloadSize(h.SITE);
  const firsts = [];
  for (let i = 0; i < 5; i++) {
    const browser = await h.launch();
    const page = await h.open(browser.context, server.url + '?seed=3');
    firsts.push(await page.evaluate(() => window.skyclimb.firstFrameMs));
    if (i < 4) { await browser.close(); continue; }
    await page.waitForFunction(() => window.skyclimb.where('AgeTensUp') !== null, null, { timeout: 20000 });
    const menu = await rates(page, 5000);
    await h.tap(page, 'AgeTensUp'); await h.tap(page, 'AgeTensUp'); await h.tap(page, 'AgeConfirm');
    await h.tap(page, 'ConsentAgree'); await h.tap(page, 'PlayButton');
    const tapping = setInterval(() => page.touchscreen.tap(195, 600).catch(() => {}), 500);
    const run = await rates(page, 5000);
    clearInterval(tapping);
    await browser.close();
    const kb = (b) => (b / 1024).toFixed(0) + ' KB';
    console.log(`download (gzip): ${kb(size.total)} (${Object.entries(size.sizes).map(([f, b]) => `${f} ${kb(b)}`).join(', ')})`);
    console.log(`navigation to first drawn frame: ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);
    for (const [name, r] of [['age gate (menu behind it)', menu], ['run', run]])
      console.log(`${name}: ${r.fps.toFixed(1)} frames a second, the game's own ${r.meanMs.toFixed(2)} ms a frame (worst ${r.worstMs.toFixed(1)} ms)`);
  }
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
