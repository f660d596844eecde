// The browser build's sources built for node (build/web-node/lodestone.js):
// the real wasm runs the headless tools, a wasm32 build reads the shipped
// navigation meshes as fresh, the bot wins every level, and a recorded run
// replays to the same state.
'use strict';
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const { checkout } = require('./browser.js');

const game = path.join(checkout, 'build/web-node/lodestone.js');

function lodestone(args, options = {}) {
  const run = spawnSync(process.execPath, [game, ...args], { encoding: 'utf8', timeout: 600000, ...options });
  assert.strictEqual(run.status, 0, `lodestone ${args.join(' ')} exited ${run.status}:\n${run.stdout}\n${run.stderr}`);
  return run.stdout;
}

test('check finds the assets and every level\'s navigation mesh fresh', () => {
  assert.match(lodestone(['check']), /without problems, every level checked/);
});

test('the bot wins levels 1 to 25 with seed 11', () => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'lodestone-web-bot-'));
  try {
    const output = lodestone(['bot', '--levels', '1-25', '--seed', '11'], { env: { ...process.env, TMPDIR: data } });
    const won = output.split('\n').filter((line) => /^level \d+: won/.test(line));
    assert.strictEqual(won.length, 25, output);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
});

test('a recorded run replays to the same state', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lodestone-web-replay-'));
  try {
    const recording = path.join(folder, 'run.json');
    const script = path.join(checkout, 'tests/data/win-level-1.json');
    const hashOf = (output) => (/state hash: ([0-9a-f]{16})/.exec(output) || [])[1];
    const played = hashOf(lodestone(['--headless', '--seed', '7', '--input', script, '--frames', '310',
      '--record-input', recording, '--state-hash', '--data-dir', path.join(folder, 'played')]));
    const replayed = hashOf(lodestone(['--headless', '--replay', recording, '--state-hash',
      '--data-dir', path.join(folder, 'replayed')]));
    assert.ok(played);
    assert.strictEqual(replayed, played);
    console.log(`state hash after the level 1 script: ${played}`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
