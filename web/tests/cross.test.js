// The same game in both builds. The web build's node twin (skyclimb_node.js: the page's code,
// the headless runner on the machine's files) and the desktop build play the same seeds and
// script, and their state dumps agree byte for byte over 20,000 frames (tools/cross_dump.py:
// taps that jump, boost, swim and fire cannons, and "Again" after every death, so many runs),
// from the start and from floor 10 with its bosses; a desktop recording verifies in the web
// build and a web recording on the desktop. Needs a desktop build (build/ or ./test's
// build-asan/) and web/build.sh's.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { ROOT } = require('./harness');

const desktop = ['build', 'build-asan'].map((d) => path.join(ROOT, d, 'skyclimb')).find((p) => fs.existsSync(p));
const webNode = path.join(ROOT, 'build-web', 'game', 'skyclimb_node.js');
const web = `node ${webNode}`;
// The sanitizer build's leak report at exit is not what is compared here.
const env = { ...process.env, ASAN_OPTIONS: 'detect_leaks=0', SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };

test('both builds are there', () => {
  assert.ok(desktop, 'a desktop build (build/skyclimb or build-asan/skyclimb)');
  assert.ok(fs.existsSync(webNode), 'the web build\'s node twin (web/build.sh)');
});

for (const [name, extra] of [
  ['from the start, seed 11', ['--seed', '11']],
  ['from the start, seed 42', ['--seed', '42']],
  ['from floor 10, bosses and all', ['--seed', '11', '--floor', '10', '--play']],
]) {
  test(`desktop and web dumps agree over 20,000 frames ${name}`, () => {
    const run = spawnSync('python3', [path.join(ROOT, 'tools', 'cross_dump.py'), desktop, web, '--frames', '20000',
      '--every', '50', ...extra], { encoding: 'utf8', env, timeout: 900000 });
    assert.equal(run.status, 0, run.stdout + run.stderr);
  });
}

// Plays a headless session on `command` into a data folder of its own; the recordings it wrote.
function record(command, args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'skyclimb-rec-'));
  const script = path.join(data, 'taps.txt');
  const lines = [];
  for (let f = 20; f <= 1800; f += 30) lines.push(`${f} tap 360 640`);
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const [exe, ...pre] = command;
  const run = spawnSync(exe, [...pre, '--headless', '--play', '--seed', '9', '--frames', '1800', '--input', script,
    '--data-dir', path.join(data, 'data'), ...args], { encoding: 'utf8', env });
  assert.equal(run.status, 0, run.stderr);
  const folder = path.join(data, 'data', 'replays');
  return fs.readdirSync(folder).filter((f) => f.endsWith('.skyreplay')).map((f) => path.join(folder, f));
}

test('a desktop recording verifies in the web build, and a web one on the desktop', () => {
  for (const [maker, checker] of [[[desktop], ['node', webNode]], [['node', webNode], [desktop]]]) {
    const files = record(maker, []);
    assert.ok(files.length > 0, 'the session recorded its runs');
    for (const file of files) {
      const [exe, ...pre] = checker;
      const run = spawnSync(exe, [...pre, '--verify', file], { encoding: 'utf8', env });
      assert.equal(run.status, 0, `${path.basename(file)}: ${run.stdout}${run.stderr}`);
    }
  }
});
