// The page's life: sound only after the player's first touch (and none before, with nothing logged as an
// error), the game sent to the background and back with the page's visibility, the back key, and the canvas
// kept equal to the game's frame by copying only what each frame changed.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, openPage, playScript, sourceDir, startServer } from './harness.mjs';

const shape = { width: 360, height: 740, ratio: 3 };
// A small frame and only the frames shown drawn: these tests are about the page, not the drawing.
const query = '?test=1&screen=640x1136&seed=5&draw=shown';
let server, browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const traced = async (page, type) =>
  (await page.evaluate(() => window.zbTest.trace())).trim().split('\n').map((l) => JSON.parse(l))
    .filter((e) => e.type === type);

// A finger on the frame's top-left corner, where the main screen has nothing to press.
async function touchCorner(page, cdp) {
  const [x, y] = await page.evaluate(() => window.zbTest.place());
  const before = await page.evaluate(() => window.zbTest.pointerEvents());
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x + 3, y: y + 3, id: 0 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction((n) => window.zbTest.pointerEvents() >= n + 2, before);
}

test('sound starts at the first touch, not before, and nothing is logged as an error', async () => {
  const { ctx, page, cdp, problems } = await openPage(browser, server.url + query, shape);
  await page.evaluate(() => window.zbTest.step(60 * 9));
  const asked = (await traced(page, 'music')).filter((e) => e.action === 'start');
  assert.ok(asked.length > 0, 'the game asked for no music before the touch');
  let audio = await page.evaluate(() => window.zbTest.audio());
  assert.equal(audio.state, 'none', 'an audio context exists before the first touch');
  assert.deepEqual(audio.started, []);

  await touchCorner(page, cdp);
  await page.waitForFunction(() => window.zbTest.audio().started.length > 0, null, { timeout: 10000 });
  audio = await page.evaluate(() => window.zbTest.audio());
  assert.equal(audio.state, 'running');
  assert.equal(audio.started[0].kind, 'music', 'the music asked for before the touch starts with it');
  assert.equal(audio.started[0].path, audio.music);
  assert.deepEqual(problems, []);
  await ctx.close();
});

// Headless chromium keeps every page visible, so the page's visibility is set as a hidden tab reports it
// and the browser's own event is sent.
async function setVisibility(page, state) {
  await page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => s });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => s === 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

test('a hidden page sends the game to the background with its sound paused; shown again, it comes back', async () => {
  const { ctx, page, cdp, problems } = await openPage(browser, server.url + query, shape);
  await page.evaluate(() => window.zbTest.step(60 * 9));
  await touchCorner(page, cdp);
  await page.waitForFunction(() => window.zbTest.audio().state === 'running', null, { timeout: 10000 });

  await setVisibility(page, 'hidden');
  assert.equal(await page.evaluate(() => window.zbTest.inBackground()), true);
  await page.waitForFunction(() => window.zbTest.audio().state === 'suspended', null, { timeout: 10000 });
  const app = await traced(page, 'app');
  assert.equal(app.at(-1).event, 'background');
  assert.equal((await traced(page, 'music')).at(-1).action, 'pause', 'the music plays on in the background');

  await setVisibility(page, 'visible');
  assert.equal(await page.evaluate(() => window.zbTest.inBackground()), false);
  await page.waitForFunction(() => window.zbTest.audio().state === 'running', null, { timeout: 10000 });
  assert.equal((await traced(page, 'app')).at(-1).event, 'foreground');
  // The game runs on: its frames advance again.
  const frames = await page.evaluate(() => window.zbTest.frames());
  assert.equal(await page.evaluate(() => window.zbTest.step(10)), 10);
  assert.equal(await page.evaluate(() => window.zbTest.frames()), frames + 10);
  assert.deepEqual(problems, []);
  await ctx.close();
});

test('Escape and the browser\'s back are the back key, and back stays in the page', async () => {
  const { ctx, page, problems } = await openPage(browser, server.url + query, shape);
  await page.evaluate(() => window.zbTest.step(60 * 9));
  const address = page.url();
  await page.keyboard.press('Escape');
  await page.evaluate(() => window.zbTest.step(30));
  const shown = (await traced(page, 'dialog')).filter((e) => e.action === 'shown');
  assert.equal(shown.length, 1, 'the main screen\'s back key asks before quitting');
  assert.equal(shown[0].title, 'Exit');

  // The browser's back closes the dialog as the phone's back key would, and the page stays.
  await page.goBack({ waitUntil: 'commit' }).catch(() => {});
  await page.waitForFunction(() => window.zbTest.step(1) >= 0 &&
    window.zbTest.trace().includes('"action":"dismissed"'), null, { timeout: 10000 });
  const dismissed = (await traced(page, 'dialog')).filter((e) => e.action === 'dismissed');
  assert.equal(dismissed.length, 1);
  assert.equal(page.url(), address);
  assert.equal(await page.evaluate(() => window.zbTest.inBackground()), false);
  assert.deepEqual(problems, []);
  await ctx.close();
});

test('the canvas shows the game\'s frame, banners over it, after frames copied only where they changed', async () => {
  // Every frame drawn, so that the canvas is kept up by the damaged rectangles alone.
  const { ctx, page, cdp, problems } = await openPage(browser, server.url + '?test=1&screen=640x1136&seed=11', shape);
  const script = path.join(sourceDir, 'tests/playthroughs/level01_spa.zs');
  let checked = 0;
  await playScript(page, cdp, script, '640x1136', async (index, kind) => {
    if (kind !== 'wait' && kind !== 'drag') return undefined;
    await page.evaluate(() => window.zbTest.present());
    const differing = await page.evaluate(() => window.zbTest.canvasMismatch());
    if (differing >= 0) {
      assert.equal(differing, 0, `the canvas differs from the frame in ${differing} pixels after command ${index}`);
      checked++;
    }
    return checked >= 12 ? 'stop' : undefined;
  });
  assert.ok(checked >= 12);
  assert.deepEqual(problems, []);
  await ctx.close();
});
