// What the browser tests share: the page served on 127.0.0.1 by the project's own server, Debian's chromium
// driven headless, and a script player that sends a playthrough's touches as DevTools touch events while it
// steps the page's clock.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = process.env.ZB_SOURCE_DIR || path.resolve(here, '../..');
export const pageDir = process.env.ZB_WEB_PAGE_DIR || path.join(sourceDir, 'build/web/page');
export const outDir = process.env.ZB_WEB_OUT_DIR || path.join(pageDir, '..', 'browser-tests');
const chromiumPath = process.env.ZB_CHROMIUM || '/usr/bin/chromium';

// The page shapes of a phone and of a tablet, each with a kept trace's frame that it letterboxes.
// ZB_WEB_SHAPE picks one of them.
export const shapes = [
  { name: 'phone', width: 360, height: 740, ratio: 3, screen: '1080x2340' },
  { name: 'tablet', width: 768, height: 1024, ratio: 2, screen: '768x1024' },
].filter((s) => !process.env.ZB_WEB_SHAPE || s.name === process.env.ZB_WEB_SHAPE);

export async function startServer() {
  const child = spawn('python3', [path.join(sourceDir, 'tools/web/serve.py'), pageDir, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`the page server stopped (${code}): ${text}`)));
  });
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath,
    // As a phone's browser: no sound before the player touches the page.
    args: ['--autoplay-policy=user-gesture-required', '--disable-gpu'],
  });
}

export async function openPage(browser, url, shape, { context } = {}) {
  const ctx = context || (await browser.newContext({
    viewport: { width: shape.width, height: shape.height },
    deviceScaleFactor: shape.ratio,
    hasTouch: true,
    isMobile: true,
  }));
  const page = await ctx.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => window.zbTest !== undefined || (window.Module && Module.zbFirstFrameAt > 0),
                             null, { timeout: 120000 });
  const cdp = await ctx.newCDPSession(page);
  return { ctx, page, cdp, problems };
}

// Plays a script on a stepped page: waits step the clock; touches go out as DevTools touch events at the page
// point the game's own aiming gives; every other command is carried out by the game's script runner.
export async function playScript(page, cdp, scriptPath, screen, onCommand) {
  const text = fs.readFileSync(scriptPath, 'utf8');
  const listing = await page.evaluate(([t, n]) => window.zbTest.load(t, n), [text, path.basename(scriptPath)]);
  if (listing.startsWith('error')) throw new Error(listing);
  const [frameWidth, frameHeight] = screen.split('x').map(Number);
  const place = await page.evaluate(() => window.zbTest.place());
  const toPage = (view) => ({
    x: place[0] + (view[0] * place[2]) / frameWidth,
    y: place[1] + (view[1] * place[3]) / frameHeight,
  });
  let delivered = await page.evaluate(() => window.zbTest.pointerEvents());
  const down = new Map();  // script touch id -> page point
  const points = () => [...down].map(([id, p]) => ({ x: p.x, y: p.y, id }));
  // Sent without waiting for each: the browser delivers the moves of one frame together (one event with
  // the others coalesced into it, all of which the page hands on), and step() waits for all of them.
  let pending = [];
  const send = async (type) => {
    pending.push(cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points() }));
    delivered += 1;
  };
  // A finger that is already there does not move: the browser would send nothing.
  const moveTo = async (id, p) => {
    const was = down.get(id);
    if (was && was.x === p.x && was.y === p.y) return;
    down.set(id, p);
    await send('touchMove');
  };
  // The page hears every touch sent so far, then runs the frames.
  const step = async (frames) => {
    await Promise.all(pending);
    pending = [];
    const ran = await page.evaluate(async ([n, count]) => {
      while (window.zbTest.pointerEvents() < n) await new Promise((r) => setTimeout(r, 0));
      return window.zbTest.step(count);
    }, [delivered, frames]);
    return ran;
  };
  const aim = async (index, end) => {
    const answer = await page.evaluate(([i, e]) => window.zbTest.aim(i, e), [index, end]);
    if (answer.startsWith('error')) throw new Error(answer.slice(6));
    return toPage(answer.split(' ').map(Number));
  };
  for (const row of listing.trim().split('\n')) {
    const [indexText, kind, framesText, stepsText, idText] = row.split(' ');
    const index = Number(indexText), frames = Number(framesText), steps = Number(stepsText);
    const id = Number(idText);
    if (kind === 'wait') {
      await step(frames);
    } else if (kind === 'down' || kind === 'tap') {
      down.set(id, await aim(index, 0));
      await send('touchStart');
      if (kind === 'tap') {
        // A finger rests for a frame, as the script runner's tap does.
        await step(1);
        down.delete(id);
        await send('touchEnd');
      }
    } else if (kind === 'move') {
      await moveTo(id, await aim(index, 0));
    } else if (kind === 'up' || kind === 'cancel') {
      // A lifted finger leaves where it last was: an up elsewhere moves there first.
      await moveTo(id, await aim(index, 0));
      down.delete(id);
      await send(kind === 'up' ? 'touchEnd' : 'touchCancel');
    } else if (kind === 'drag') {
      const from = await aim(index, 0);
      const to = await aim(index, 1);
      down.set(id, from);
      await send('touchStart');
      let elapsed = 0;
      for (let i = 1; i <= steps; i++) {
        const due = Math.floor((frames * i) / steps);
        if (due > elapsed) await step(due - elapsed);
        elapsed = due;
        const f = i / steps;
        await moveTo(id, { x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f });
      }
      down.delete(id);
      await send('touchEnd');
    } else if (kind === 'restart' || kind === 'gate' || kind === 'signal') {
      throw new Error(`${path.basename(scriptPath)}: "${kind}" is not played in the browser`);
    } else {
      // Expectations, screenshots, ads, dialogs, the back key, background: as the runner does them.
      await step(0);
      const problem = await page.evaluate((i) => window.zbTest.run(i), index);
      if (problem) throw new Error(problem);
    }
    if (onCommand && (await onCommand(index, kind)) === 'stop') break;
  }
  await step(0);
}

// The page's trace against a kept native one, compared by the game's own comparison.
export async function compareTrace(page, expectedPath) {
  const expected = fs.readFileSync(expectedPath, 'utf8');
  return page.evaluate(([text]) => {
    window.zbTest.writeFile('/expected.jsonl', text);
    return window.zbTest.compare('/expected.jsonl');
  }, [expected]);
}

export function saveText(name, text) {
  fs.mkdirSync(outDir, { recursive: true });
  fs.writeFileSync(path.join(outDir, name), text);
}

