'use strict';
// The SVG pictures on a phone's sharp screen: drawn into pixels at the size
// they are shown at, once, and as the browser draws them itself.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const support = require('./support.js');

const ROOM_1 = 'wait 13s\ntap play_btn\nwait 1s\ntap next_btn\nwait 1s';
const EIGHT_ITEMS = 'give 2\ngive 3\ngive 4\ngive 5\ngive 6\ngive 7\ngive 9\ngive 13\nwait 2s';

let page;
const shared = support.siteAndBrowser(async ({ browser, site }) => {
  const context = await browser.newContext({ ...support.PHONE, deviceScaleFactor: 2 });
  page = await support.openGame(context, site.url);
  await support.playScript(page, ROOM_1);
});
const { skip } = shared;

// How many times pictures were drawn into pixels over `frames` frames, and how
// many SVG images went onto the screen's canvas straight.
async function drawsOver(frames) {
  return page.evaluate((frames) => new Promise((resolve) => {
    const renderer = window.tesseraPage.renderer;
    const ctx = renderer.context;
    const original = ctx.drawImage;
    let straight = 0;
    ctx.drawImage = function (source, ...rest) {
      if (source instanceof HTMLImageElement && /\.svg$/i.test(source.src)) ++straight;
      return original.call(this, source, ...rest);
    };
    const before = renderer.pictureCache.rasterisations;
    const end = window.tesseraStats.frames + frames;
    const check = () => {
      if (window.tesseraStats.frames < end) return requestAnimationFrame(check);
      ctx.drawImage = original;
      resolve({ rasterisations: renderer.pictureCache.rasterisations - before, straight });
    };
    requestAnimationFrame(check);
  }), frames);
}

test('a room at rest draws no picture into pixels again', { skip }, async () => {
  await drawsOver(12);  // what moved on the room's way in comes to rest
  assert.deepEqual(await drawsOver(30), { rasterisations: 0, straight: 0 });
});

test('the room is drawn at the pixel size it is shown at', { skip }, async () => {
  const sizes = await page.evaluate(() => {
    const screen = document.getElementById('screen');
    const scale = Math.min(screen.width / 800, screen.height / 530);
    const kept = [...window.tesseraPage.renderer.pictureCache.drawn]
      .filter(([key]) => key.endsWith('/art/room1/room.svg'))
      .map(([, entry]) => [entry.canvas.width, entry.canvas.height]);
    return { kept, shown: [710 * scale, 425 * scale] };
  });
  assert.equal(sizes.kept.length, 1, JSON.stringify(sizes));
  // Whole pixels round the shown size, which starts a fraction of a pixel in.
  sizes.kept[0].forEach((side, i) => assert.ok(side >= sizes.shown[i] && side < sizes.shown[i] + 2, JSON.stringify(sizes)));
});

test('pictures at rest look as the browser draws them itself', { skip }, async () => {
  const differing = await page.evaluate(() => new Promise((resolve) => {
    const renderer = window.tesseraPage.renderer;
    const screen = document.getElementById('screen');
    const pixels = () => screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const cached = pixels();
    const drawSvg = renderer.drawSvg;
    renderer.drawSvg = function (image, path, box) {
      this.context.drawImage(image, ...box);
    };
    const seen = window.tesseraStats.frames;
    const check = () => {
      if (window.tesseraStats.frames <= seen) return requestAnimationFrame(check);
      const straight = pixels();
      renderer.drawSvg = drawSvg;
      let count = 0;
      for (let i = 0; i < cached.length; i += 4) {
        if ([0, 1, 2].some((c) => Math.abs(cached[i + c] - straight[i + c]) > 24)) ++count;
      }
      resolve(count / (cached.length / 4));
    };
    requestAnimationFrame(check);
  }));
  // Drawn stretched from pixels, a hundredth of them would.
  assert.ok(differing < 0.003, `${(differing * 100).toFixed(3)}% of the pixels differ`);
});

test('items sliding along the bar are not drawn anew on every frame', { skip }, async () => {
  await support.playScript(page, EIGHT_ITEMS + '\ntap pannals.Up_Arr');
  const read = () => page.evaluate(() => window.tesseraPage.renderer.pictureCache.rasterisations);
  let last = await read();
  let busyFrames = 0;
  for (let step = 0; step < 30; ++step) {
    await support.run(page, 'wait 40ms');
    const now = await read();
    if (now > last) ++busyFrames;
    last = now;
  }
  assert.equal(await support.read(page, 'pannals.content.y'), '-347');
  assert.ok(busyFrames <= 6, `pictures were drawn into pixels on ${busyFrames} of 30 frames`);
  assert.deepEqual(page.problems, []);
});

// A round button's glow, drawn by the page's renderer on its own: inside the
// box but off its rounded corner stays dark, as on the desktop, which follows
// the box rounded by the look's radius; near the edge the glow shows.
test('a picture\'s glow follows its box rounded by the look\'s radius', { skip }, async () => {
  const colours = await page.evaluate(() => {
    const renderer = window.tesseraPage.renderer;
    const S = Object.fromEntries(TESSERA_SLOTS.map((name, index) => [name, index]));
    const item = (left, glow) => {
      const n = new Array(TESSERA_SLOTS.length).fill(0);
      Object.assign(n, { [S.shape]: 5, [S.a]: 1, [S.d]: 1, [S.x]: left, [S.y]: 100, [S.w]: 100, [S.h]: 100,
                         [S.radius]: 40, [S.text]: -1, [S.picture]: -1, [S.bitmapId]: -1, [S.alpha]: 1,
                         [S.glow]: glow, [S.glowAlpha]: 0.5, [S.glowBlurX]: 10, [S.glowBlurY]: 10, [S.glowStrength]: 5 });
      [255, 255, 255, 255].forEach((value, i) => (n[S.fillR + i] = value));
      [255, 255, 0, 255].forEach((value, i) => (n[S.glowR + i] = value));
      return n;
    };
    const numbers = new Float64Array([...item(100, 2), ...item(300, 1)]);
    renderer.draw(numbers, new Uint8Array(0), { x: 0, y: 0, width: 600, height: 300, scale: 1 });
    const at = (x, y) => Array.from(renderer.context.getImageData(x, y, 1, 1).data.slice(0, 3));
    return {
      innerOffTheCorner: at(104, 104), innerNearTheEdge: at(150, 102), innerMiddle: at(150, 150),
      outerOffTheCorner: at(302, 102), outerNearTheEdge: at(350, 96),
    };
  });
  const dark = ([r, g, b]) => r < 40 && g < 40 && b < 40;
  const yellow = ([r, g, b]) => r > 120 && g > 120 && b < r - 80;
  assert.ok(dark(colours.innerOffTheCorner), JSON.stringify(colours));
  assert.ok(yellow(colours.innerNearTheEdge), JSON.stringify(colours));
  assert.deepEqual(colours.innerMiddle, [255, 255, 255]);
  assert.ok(dark(colours.outerOffTheCorner), JSON.stringify(colours));
  assert.ok(yellow(colours.outerNearTheEdge), JSON.stringify(colours));
});
