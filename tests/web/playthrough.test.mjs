// The level-1 playthrough in the browser at a phone's and a tablet's page shape: its touches sent as DevTools
// touch events, the trace the page's game writes compared with the kept native trace, and the progress found
// again after a reload.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  compareTrace, launchBrowser, openPage, outDir, playScript, saveText, shapes, sourceDir, startServer,
} from './harness.mjs';

const script = path.join(sourceDir, 'tests/playthroughs/level01_spa.zs');
const seed = /^seed (\d+)/m.exec(fs.readFileSync(script, 'utf8'))[1];
let server, browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

for (const shape of shapes) {
  test(`level 1 by touch at ${shape.width}x${shape.height}x${shape.ratio}, kept after a reload`, async () => {
    const address = `${server.url}?test=1&screen=${shape.screen}&seed=${seed}`;
    const { ctx, page, cdp, problems } = await openPage(browser, address, shape);
    await playScript(page, cdp, script, shape.screen, async (index, kind) => {
      // The first screenshot of the spa, as the page shows it.
      if (kind === 'other' && index < 30 && !fs.existsSync(path.join(outDir, `level01.${shape.name}.png`))) {
        const shots = await page.evaluate(() => window.zbTest.trace().includes('spa_01_jewels.png'));
        if (!shots) return;
        await page.evaluate(() => window.zbTest.present());
        fs.mkdirSync(outDir, { recursive: true });
        await page.screenshot({ path: path.join(outDir, `level01.${shape.name}.png`) });
      }
    });
    const trace = await page.evaluate(() => window.zbTest.trace());
    saveText(`level01.${shape.name}.trace.jsonl`, trace);
    const expected = path.join(sourceDir, `tests/playthroughs/expected/level01_spa.${shape.screen}.jsonl`);
    assert.equal(await compareTrace(page, expected), '', 'the page\'s trace differs from the kept one');

    // Everything stored is in the browser's storage when the page goes; a new page reads it back.
    await page.evaluate(() => window.zbTest.storageIdle());
    await page.reload();
    await page.waitForFunction(() => window.zbTest !== undefined, null, { timeout: 120000 });
    assert.equal(await page.evaluate(() => window.zbTest.setting('Complete1')), '1');
    assert.equal(await page.evaluate(() => window.zbTest.setting('levelNum2')), '1');
    assert.deepEqual(problems, []);
    await ctx.close();
  });
}
