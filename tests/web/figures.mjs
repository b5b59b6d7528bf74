// The web build's figures, printed (not a test): the page's file sizes raw and compressed, the time from
// navigation to the first frame, a screenshot of level 1 at 360x740x3, and frame times of the spa at
// 1080x1920 (a full redraw and a partial frame, each with its copy into the canvas).
//   node tests/web/figures.mjs   (after the web preset's build; ZB_WEB_PAGE_DIR as for the tests)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchBrowser, openPage, outDir, pageDir, playScript, sourceDir, startServer } from './harness.mjs';

const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
for (const name of ['index.wasm', 'index.data', 'index.js', 'index.html']) {
  const bytes = fs.readFileSync(path.join(pageDir, name));
  const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
  const brotli = zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length;
  console.log(`${name}: ${kib(bytes.length)} raw, ${kib(gzip)} gzip -9, ${kib(brotli)} brotli 11`);
}

const server = await startServer();
const browser = await launchBrowser();
const phone = { width: 360, height: 740, ratio: 3 };
try {
  const firsts = [];
  for (let i = 0; i < 3; i++) {
    const { ctx, page } = await openPage(browser, server.url + '?seed=1', phone);
    firsts.push(await page.evaluate(() => Module.zbFirstFrameAt));
    await ctx.close();
  }
  console.log(`navigation to the first frame (phone page, frame 1080x2220): ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);

  const script = path.join(sourceDir, 'tests/playthroughs/level01_spa.zs');
  const { ctx, page, cdp } = await openPage(browser, server.url + '?test=1&screen=1080x1920&seed=11&sound=0', phone);
  await playScript(page, cdp, script, '1080x1920', async (index, kind) => {
    const trace = await page.evaluate(() => window.zbTest.trace());
    return trace.includes('spa_01_jewels.png') ? 'stop' : undefined;
  });
  const [full, partial, copyFull, copyPartial, pixelsFull, pixelsPartial] =
    await page.evaluate(() => window.zbTest.frameFigures(60));
  console.log(`spa at 1080x1920 in the browser: full redraw ${full.toFixed(2)} ms + copy ${copyFull.toFixed(2)} ms ` +
              `(${pixelsFull.toFixed(0)} pixels), partial frame ${partial.toFixed(2)} ms + copy ` +
              `${copyPartial.toFixed(2)} ms (${pixelsPartial.toFixed(0)} pixels)`);
  await page.evaluate(() => window.zbTest.present());
  fs.mkdirSync(outDir, { recursive: true });
  await ctx.close();
} finally {
  await browser.close();
  server.stop();
}
