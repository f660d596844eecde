// A phone plays the browser build: level 1 with a drag and a release, NEXT
// on the win panel, and a reload that comes back on level 2 from the
// browser's storage. Prints the time to the first frame and the frame rate.
// Sound waits for the first touch, as phones' browsers want, and --mute opens none.
'use strict';
const assert = require('node:assert');
const test = require('node:test');
const { startBrowser, pageAddress, firstFrame, shownText, logged, phone } = require('./browser.js');

// The progress file as the game's in-memory file system has it (null before the first save).
const storedLevel = () => {
  try {
    const record = JSON.parse(new TextDecoder().decode(Module.FS.readFile('/lodestone-data/level.dat')));
    return record.currentLevelNo;
  } catch (error) {
    return null;
  }
};

// Times the game's frames on the page's thread (SwiftShader rasterises in the GPU process, outside it):
// emscripten reads the main loop's hooks from the page's Module when the game starts, so they are
// put on it as the page sets it up.
function timeFrames() {
  const times = { counting: false, frames: 0, busy: 0, started: 0 };
  window.lodestoneFrameTimes = times;
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      value.preMainLoop = () => {
        times.started = performance.now();
      };
      value.postMainLoop = () => {
        if (times.counting) {
          times.busy += performance.now() - times.started;
          ++times.frames;
        }
      };
      module = value;
    },
  });
}

// Frames per second and the mean milliseconds of one, over `span` milliseconds.
async function frameTimes(page, span) {
  return page.evaluate((milliseconds) => new Promise((resolve) => {
    const times = window.lodestoneFrameTimes;
    const start = performance.now();
    times.counting = true;
    setTimeout(() => {
      times.counting = false;
      resolve({ perSecond: (1000 * times.frames) / (performance.now() - start), milliseconds: times.busy / times.frames });
    }, milliseconds);
  }), span);
}

test('a phone wins level 1 by touch, goes on with NEXT and a reload comes back on level 2', async () => {
  const browser = await startBrowser();
  const { page, log, touch } = await browser.newPhone();
  try {
    await page.addInitScript(timeFrames);
    await page.goto(browser.address);
    const firstFrameMilliseconds = await firstFrame(page);
    await shownText(page, 'LEVEL 1');
    console.log(`first frame ${firstFrameMilliseconds.toFixed(0)} ms after the page began to load`);
    const frames = await frameTimes(page, 3000);
    console.log(`${frames.perSecond.toFixed(1)} frames per second at ${phone.width} x ${phone.height}, ` +
                `${frames.milliseconds.toFixed(1)} ms of the page's thread each`);

    // The floating joystick appears where the thumb lands: drag straight up at the pack, hold, let go.
    const thumb = { x: phone.width / 2, y: phone.height * 0.75 };
    await touch.down(thumb.x, thumb.y);
    for (let step = 1; step <= 6; ++step) {
      await touch.move(thumb.x, thumb.y - 16 * step);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(1500);
    await touch.up();

    await shownText(page, 'LEVEL 1 COMPLETED!', 20000);
    // The win panel's button rises into place: tap it once it stands still.
    let next = await shownText(page, 'NEXT');
    for (let moved = true; moved;) {
      await page.waitForTimeout(400);
      const now = await shownText(page, 'NEXT');
      moved = now.x !== next.x || now.y !== next.y;
      next = now;
    }
    await touch.tap(next.x + next.width / 2, next.y + next.height / 2);
    await shownText(page, 'LEVEL 2');
    await page.waitForFunction(`(${storedLevel})() === 2 && !Module.storageBusy()`, null, { timeout: 10000 });

    await page.reload();
    await firstFrame(page);
    await shownText(page, 'LEVEL 2');
    assert.strictEqual(await page.evaluate(storedLevel), 2);
    assert.deepStrictEqual(log.filter((line) => /warning|error/i.test(line)), []);
  } catch (error) {
    error.message += `\npage log:\n${log.join('\n')}`;
    throw error;
  } finally {
    await browser.close();
  }
});

// The page's Web Audio context's state: 'none' while the game has opened no sound.
const audioState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';

test('sound waits for the first touch and starts with it; --mute opens no sound at all', async () => {
  const browser = await startBrowser();
  try {
    for (const { options, before, after } of [
      { options: '', before: 'suspended', after: 'running' },
      { options: '--mute', before: 'none', after: 'none' },
    ]) {
      const { page, log, touch, askQuietly } = await browser.newPhone();
      try {
        await page.goto(pageAddress(browser.address, options));
        await logged(page, log, 'ControllerHub initialised');
        assert.strictEqual(await askQuietly(audioState), before, `${options}: before the first touch`);
        await touch.tap(phone.width / 2, phone.height * 0.75);
        // The context resumes from SDL's own timer once the page has seen a gesture.
        let state = before;
        for (const start = Date.now(); state !== after || Date.now() - start < 1000;) {
          assert.ok(Date.now() - start < 5000, `${options}: still ${state} 5 s after the first touch`);
          await page.waitForTimeout(100);
          state = await askQuietly(audioState);
          assert.ok(state === after || state === before, `${options}: ${state}`);
        }
      } catch (error) {
        error.message += `\npage log:\n${log.join('\n')}`;
        throw error;
      } finally {
        await page.context().close();
      }
    }
  } finally {
    await browser.close();
  }
});
