// Takes the web build's phone screenshots for docs/web.md and the README (docs/web/): a fresh install's age
// gate and consent panel, the main menu, and a run, in Debian's Chromium as a phone (390x844
// at a pixel ratio of 3, touch).
//   node web/shots.js [OUT]   (after web/build.sh; OUT defaults to docs/web)
'use strict';
const path = require('node:path');
const h = require('./tests/harness');

async function main() {
  const out = process.argv[2] || path.join(h.ROOT, 'docs', 'web');
  const server = await h.serve();
  const browser = await h.launch();
  try {
    const page = await h.open(browser.context, server.url + '?seed=2');
    const shoot = (name) => page.screenshot({ path: path.join(out, name + '.png') });
    await h.tap(page, 'AgeTensUp', 15000, 20);
    await h.tap(page, 'AgeTensUp', 15000, 20);
    await shoot('age-gate');
    await h.tap(page, 'AgeConfirm');
    await shoot('consent');
    await h.tap(page, 'ConsentAgree');
    await page.waitForFunction(() => window.skyclimb.where('ConsentAgree') === null);
    await h.waitFrames(page, 30);
    await shoot('menu');
    await h.tap(page, 'PlayButton', 15000, 10);
    for (let i = 0; i < 14; i++) {
      await page.touchscreen.tap(195, 500);
      await h.waitFrames(page, 20);
    }
    await shoot('run');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
