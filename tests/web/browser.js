// What the browser tests share: Debian's Chromium headless with WebGL 2 on
// SwiftShader, the page served from build/web/, touches sent as the DevTools
// protocol's touch events (what a phone's touch screen gives a page), and
// questions to the running game (page-module.js).
'use strict';
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../scripts/web/serve.js');

const checkout = path.resolve(__dirname, '../..');
const pageFolder = path.join(checkout, 'build/web');
// A phone held upright, at one device pixel per CSS pixel so that frames compare with the desktop's.
const phone = { width: 360, height: 640 };

async function startBrowser() {
  const server = await serve(pageFolder, 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const address = `http://127.0.0.1:${server.address().port}/`;
  return {
    address,
    // A fresh phone: its own storage, so progress starts at level 1.
    async newPhone() {
      const context = await browser.newContext({
        viewport: phone, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
      });
      const page = await context.newPage();
      const log = [];
      page.on('console', (message) => log.push(message.text()));
      page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
      const session = await context.newCDPSession(page);
      return { context, page, log, touch: Touchscreen(session), askQuietly: (expression) => askQuietly(session, expression) };
    },
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// index.html, with the game's options (a string) when given.
function pageAddress(address, options) {
  return options ? `${address}?args=${encodeURIComponent(options)}` : address;
}

function Touchscreen(session) {
  const send = (type, x, y) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
  });
  return {
    down: (x, y) => send('touchStart', x, y),
    move: (x, y) => send('touchMove', x, y),
    up: () => send('touchEnd'),
    async tap(x, y) {
      await send('touchStart', x, y);
      await new Promise((resolve) => setTimeout(resolve, 80));
      await send('touchEnd');
    },
  };
}

// The value of `expression` in the page, asked without the user gesture that playwright's own
// evaluations grant: a page asked through those may play sound before anyone touched it.
async function askQuietly(session, expression) {
  const { result, exceptionDetails } = await session.send('Runtime.evaluate', { expression, returnByValue: true });
  if (exceptionDetails) {
    throw new Error(`${expression}: ${exceptionDetails.text}`);
  }
  return result.value;
}

// Waits until the page has logged a line containing `text`, without asking the page anything.
async function logged(page, log, text, timeout = 30000) {
  for (const start = Date.now(); !log.some((line) => line.includes(text));) {
    if (Date.now() - start > timeout) {
      throw new Error(`the page did not log "${text}" within ${timeout} ms`);
    }
    await page.waitForTimeout(100);
  }
}

// Milliseconds from the start of the navigation to the game's first drawn frame.
async function firstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.lodestoneFirstFrameMilliseconds !== undefined, null, { timeout });
  return page.evaluate(() => window.lodestoneFirstFrameMilliseconds);
}

// Waits until the game shows a text equal to `text`; returns its box in CSS pixels.
async function shownText(page, text, timeout = 30000) {
  const handle = await page.waitForFunction(
    (wanted) => window.Module && Module.shownTexts && Module.shownTexts().find((t) => t.text === wanted),
    text, { timeout, polling: 100 });
  return handle.jsonValue();
}

module.exports = { checkout, phone, startBrowser, pageAddress, firstFrame, shownText, logged };
