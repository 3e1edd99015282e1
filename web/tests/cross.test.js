// The same game in both builds: the desktop's release build and the web build's node twin
// (skyclimb_node.js, the same code as the page's) play the same seed and script, and their
// state dumps must agree byte for byte over 20,000 frames, from the start and from floor 10
// with its bosses (tools/cross_dump.py). Needs build/skyclimb and
// `web/build.sh --target skyclimb_node`; runs when SKY_WEB_CROSS=1.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { ROOT } = require('./harness');

const enabled = process.env.SKY_WEB_CROSS === '1';
const desktop = path.join(ROOT, 'build', 'skyclimb');
const web = `node ${path.join(ROOT, 'build-web', 'game', 'skyclimb_node.js')}`;

for (const [name, extra] of [['from the start', []], ['from floor 10, bosses and all', ['--floor', '10', '--play']]]) {
  test(`desktop and web dumps agree over 20,000 frames ${name}`, { skip: !enabled && 'set SKY_WEB_CROSS=1' }, () => {
    const run = spawnSync('python3', [path.join(ROOT, 'tools', 'cross_dump.py'), desktop, web, '--frames', '20000',
      '--every', '50', '--seed', '11', ...extra], { encoding: 'utf8', timeout: 600000 });
    assert.equal(run.status, 0, run.stdout + run.stderr);
  });
}
