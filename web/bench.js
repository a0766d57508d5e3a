'use strict';
// The web version's figures: the bundle's size gzipped, the time from
// navigation to the first frame and to the title's first frame, and what a
// frame of the title with its snow costs in headless Chromium as a phone.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const support = require('./tests/support.js');

const SITE = path.join(support.ROOT, 'build-web', 'site');
const GOAL_BYTES = 1.5 * 1024 * 1024;
const FRAMES = 300;

function bundleBytes() {
  const files = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(full);
      else files.push(full);
    }
  };
  walk(SITE);
  const sizes = files.map((file) => ({
    name: path.relative(SITE, file),
    gzipped: zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length,
  }));
  return { total: sizes.reduce((sum, file) => sum + file.gzipped, 0), largest: sizes.sort((a, b) => b.gzipped - a.gzipped).slice(0, 4) };
}

function describe(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = sorted.reduce((sum, value) => sum + value, 0) / sorted.length;
  return `mean ${mean.toFixed(2)} ms, p95 ${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms`;
}

async function main() {
  const missing = support.missingTool();
  if (missing) {
    console.error('bench-web: ' + missing);
    process.exit(2);
  }
  const bundle = bundleBytes();
  const kib = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';
  console.log(`bundle gzipped: ${kib(bundle.total)} (goal ${kib(GOAL_BYTES)}) ${bundle.total <= GOAL_BYTES ? 'ok' : 'OVER'}`);
  console.log('  largest: ' + bundle.largest.map((file) => `${file.name} ${kib(file.gzipped)}`).join(', '));

  const site = await support.startSite();
  const browser = await support.launchBrowser();
  try {
    const context = await browser.newContext(support.PHONE);
    const page = await context.newPage();
    await page.goto(support.gameUrl(site.url));
    await support.waitForGame(page);
    const firstFrame = await page.evaluate(() => window.tesseraStats.firstFrameAt);
    console.log(`navigation to the first frame (the splash): ${firstFrame.toFixed(0)} ms`);
    // The splash's own 12.4 s are skipped on the test clock; the rest is loading and drawing.
    await support.run(page, 'wait 12400ms');
    const titleFrame = await page.evaluate(() => performance.now());
    console.log(`navigation to the title's first frame, the splash's wait skipped: ${titleFrame.toFixed(0)} ms`);

    const costs = await page.evaluate(async (frames) => {
      const game = window.tessera;
      const steps = [];
      window.tesseraStats.frameMs.length = 0;
      for (let i = 0; i < frames; ++i) {
        const started = performance.now();
        game.ccall('tessera_web_run', 'string', ['string'], ['wait 16ms']);
        steps.push(performance.now() - started);
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      return { steps, draws: [...window.tesseraStats.frameMs] };
    }, FRAMES);
    console.log(`title with snow, game step (16 ms of play): ${describe(costs.steps)}`);
    console.log(`title with snow, frame drawn (list encoded and painted): ${describe(costs.draws)}`);
    console.log(`  (${FRAMES} frames, 844 x 390 phone viewport, headless Chromium drawing in software)`);
  } finally {
    await browser.close();
    site.server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
