// The browser's back gesture on a phone: during play it opens the pause panel
// and the page stays; after RESUME the next back opens it again; a back with
// the panel up goes on to the page before (about:blank here).
'use strict';
const assert = require('node:assert');
const test = require('node:test');
const { startBrowser, firstFrame, shownText } = require('./browser.js');

const shows = (text) => Module.shownTexts().some((t) => t.text === text);

test('the back gesture opens the pause panel during play and leaves the page once it is up', async () => {
  const browser = await startBrowser();
  const { page, log, touch } = await browser.newPhone();
  const back = () => page.evaluate(() => history.back());
  const tapOn = async (text) => {
    const box = await shownText(page, text);
    await touch.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  try {
    await page.goto('about:blank');
    await page.goto(browser.address);
    await firstFrame(page);
    const level = await shownText(page, 'LEVEL 1');
    // The player's first touch: on the level's title, where no button is.
    await touch.tap(level.x + level.width / 2, level.y + level.height / 2);

    await back();
    await shownText(page, 'PAUSED', 5000);
    assert.strictEqual(page.url(), browser.address, 'the back stayed on the game');

    await tapOn('RESUME');
    await page.waitForFunction(`!(${shows})('PAUSED')`, null, { timeout: 5000, polling: 100 });
    await back();
    await shownText(page, 'PAUSED', 5000);
    assert.strictEqual(page.url(), browser.address);

    // A touch on the panel's title makes the page's entry again; the back it catches finds the
    // panel up already and goes on.
    await tapOn('PAUSED');
    await back();
    await page.waitForURL('about:blank', { timeout: 5000 });
  } catch (error) {
    error.message += `\npage log:\n${log.join('\n')}`;
    throw error;
  } finally {
    await browser.close();
  }
});
