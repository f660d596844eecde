// Frame 30 of the browser build looks like frame 30 of the desktop build
// (SDL's offscreen driver on Mesa), both played with the same seed at a fixed
// 1/60 s a frame. The same comparison must tell apart desktop frames that lack
// the level's label or the player's shadow, so the tolerance is tight enough
// to catch either going missing in the browser.
'use strict';
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const { checkout, phone, startBrowser, pageAddress } = require('./browser.js');
const { decodePngs, unmatchedPixels, describe } = require('./images.js');

const Frame = 30;
const Seed = 7;
// Pixels without a match allowed (of 230,400). Measured: 16 between the browser and the desktop
// (a one-pixel seam SwiftShader shades darker); about 400 for the player's shadow alone and 1,500 for
// the level's label.
const Tolerance = 150;
const native = process.env.LODESTONE_NATIVE || path.join(checkout, 'build/dev/apps/lodestone');

function nativeScreenshot(folder, name, assets) {
  const file = path.join(folder, `${name}.png`);
  const run = spawnSync(native, [
    '--assets', assets, '--window', `${phone.width}x${phone.height}`, '--seed', String(Seed),
    '--screenshot', file, '--screenshot-frame', String(Frame), '--data-dir', path.join(folder, `${name}-data`),
  ], {
    encoding: 'utf8',
    // Mesa keeps allocations of its own until exit, which the sanitizers of a debug build would report.
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', XDG_RUNTIME_DIR: folder, ASAN_OPTIONS: 'detect_leaks=0' },
  });
  assert.strictEqual(run.status, 0, `${native} exited ${run.status}: ${run.stderr}`);
  return fs.readFileSync(file);
}

// A copy of the assets changed by `change(folder)`.
function changedAssets(folder, name, change) {
  const copy = path.join(folder, name);
  fs.cpSync(path.join(checkout, 'assets'), copy, { recursive: true });
  change(copy);
  return copy;
}

function editJson(file, edit) {
  const value = JSON.parse(fs.readFileSync(file, 'utf8'));
  edit(value);
  fs.writeFileSync(file, JSON.stringify(value));
}

// The level's title label, fully transparent.
function withoutLevelLabel(assets) {
  editJson(path.join(assets, 'scenes/Game Scene.json'), (scene) => {
    const visit = (node) => {
      if (node && typeof node === 'object') {
        if (node.type === 'TextLabel' && node.text === 'LEVEL 1') {
          node.color = [1, 1, 1, 0];
        }
        Object.values(node).forEach(visit);
      }
    };
    visit(scene);
  });
}

// The player drawn among the blended surfaces, which cast no shadow; at full opacity it looks the same.
function withoutPlayerShadow(assets) {
  editJson(path.join(assets, 'materials/Player.json'), (material) => {
    material.renderQueue = 3000;
  });
}

async function browserScreenshot(browser) {
  const { page, log } = await browser.newPhone();
  const options = `--seed ${Seed} --screenshot /frame.png --screenshot-frame ${Frame}`;
  await page.goto(pageAddress(browser.address, options));
  await page.waitForFunction(() => window.lodestoneRunEnded !== undefined, null, { timeout: 30000 });
  assert.strictEqual(await page.evaluate(() => window.lodestoneRunEnded), 0, log.join('\n'));
  const base64 = await page.evaluate(() => {
    let text = '';
    for (const byte of Module.FS.readFile('/frame.png')) {
      text += String.fromCharCode(byte);
    }
    return btoa(text);
  });
  return { page, png: Buffer.from(base64, 'base64') };
}

test(`frame ${Frame} in the browser matches the desktop's, which a missing label or shadow does not`, async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lodestone-web-frame-'));
  const browser = await startBrowser();
  try {
    const shots = {
      desktop: nativeScreenshot(folder, 'desktop', path.join(checkout, 'assets')),
      noLabel: nativeScreenshot(folder, 'no-label', changedAssets(folder, 'assets-no-label', withoutLevelLabel)),
      noShadow: nativeScreenshot(folder, 'no-shadow', changedAssets(folder, 'assets-no-shadow', withoutPlayerShadow)),
    };
    const { page, png } = await browserScreenshot(browser);
    fs.writeFileSync(path.join(folder, 'browser.png'), png);
    const [web, desktop, noLabel, noShadow] = await decodePngs(page, [png, shots.desktop, shots.noLabel, shots.noShadow]);

    const same = unmatchedPixels(web, desktop);
    console.log(`browser against desktop: ${describe(same)}`);
    assert.ok(same.count <= Tolerance, `frame ${Frame} differs from the desktop's: ${describe(same)}; shots in ${folder}`);
    for (const [name, shot] of [['without the level label', noLabel], ['without the player shadow', noShadow]]) {
      const changed = unmatchedPixels(web, shot);
      console.log(`browser against desktop ${name}: ${describe(changed)}`);
      assert.ok(changed.count > Tolerance, `the comparison cannot tell a frame ${name}: ${describe(changed)}`);
    }
    fs.rmSync(folder, { recursive: true, force: true });
  } finally {
    await browser.close();
  }
});
