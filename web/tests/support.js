'use strict';
// What the browser tests share: the built page served on a free port,
// headless Chromium as a phone, the game's play-script lines run in the page,
// touches at the points the game's tree reports, and screenshots compared
// with the desktop's.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve } = require('../serve.js');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.TESSERA_SITE || path.join(ROOT, 'build-web', 'site');
const DESKTOP = process.env.TESSERA_DESKTOP || path.join(ROOT, 'build-strict', 'tessera');
const CHROMIUM = process.env.TESSERA_CHROMIUM || '/usr/bin/chromium';
const PHONE = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

// Why the tests cannot run here, or null when they can.
function missingTool() {
  if (!fs.existsSync(CHROMIUM)) return `no browser at ${CHROMIUM} (tools/install-deps installs chromium)`;
  if (!fs.existsSync(path.join(SITE, 'tessera.wasm'))) return `no web build in ${SITE} (tools/build-web makes it)`;
  try {
    require.resolve('playwright-core');
  } catch (error) {
    return 'playwright-core is not installed (tools/install-deps runs npm ci in web/)';
  }
  return null;
}

async function startSite() {
  const server = serve(fs.realpathSync(SITE));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

async function launchBrowser() {
  const { chromium } = require('playwright-core');
  return chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
}

// The site and a browser for one test file: started before its tests (then
// `ready`, if given, is awaited with them), stopped after them. `skip` says why
// the tests cannot run here, or is false.
function siteAndBrowser(ready) {
  const { before, after } = require('node:test');
  const shared = { skip: missingTool() || false, site: null, browser: null };
  before(async () => {
    if (shared.skip) return;
    shared.site = await startSite();
    shared.browser = await launchBrowser();
    if (ready) await ready(shared);
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.site) shared.site.server.close();
  });
  return shared;
}

// A page with the game running on a clock the test moves (unless `realClock`).
async function openGame(context, siteUrl, options = {}) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(error.message));
  await page.goto(gameUrl(siteUrl, options));
  await waitForGame(page);
  return page;
}

function gameUrl(siteUrl, { realClock = false, worker = false, fullscreen = false } = {}) {
  const flags = ['ads=nofill'];
  if (!fullscreen) flags.push('nofullscreen');
  if (!realClock) flags.push('testclock');
  if (!worker) flags.push('noworker');
  return siteUrl + '?' + flags.join('&');
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.tessera && window.tesseraStats.frames > 0, null, { timeout: 30000 });
}

async function call(page, name, ...args) {
  return page.evaluate(([name, args]) => {
    const types = args.map((arg) => (typeof arg === 'number' ? 'number' : 'string'));
    return window.tessera.ccall(name, 'string', types, args);
  }, [name, args]);
}

// A subject in the play scripts' notation: "\"main\"", "true", "[3, 2]".
async function read(page, subject) {
  const answer = JSON.parse(await call(page, 'tessera_web_read', subject));
  if (answer.error) throw new Error(`${subject}: ${answer.error}`);
  return answer.value;
}

// Lines run by the game's own play-script runner in the page.
async function run(page, lines) {
  const answer = JSON.parse(await call(page, 'tessera_web_run', lines));
  if (answer.outcome !== 0) throw new Error(`play lines failed:\n${lines}\n${answer.err}`);
  await nextFrame(page);
  return answer.out;
}

async function nextFrame(page) {
  await page.evaluate(() => new Promise((resolve) => {
    const seen = window.tesseraStats.frames;
    const check = () => (window.tesseraStats.frames > seen ? resolve() : requestAnimationFrame(check));
    requestAnimationFrame(check);
  }));
}

// The stage point the game's tree gives for a clip, as a point on the page.
async function pagePointOf(page, clipPath) {
  const answer = JSON.parse(await call(page, 'tessera_web_touch_point', clipPath));
  if (answer.error) throw new Error(`${clipPath}: ${answer.error}`);
  return stageToPage(page, answer);
}

async function stageToPage(page, { x, y }) {
  return page.evaluate(([x, y]) => {
    const bounds = document.getElementById('screen').getBoundingClientRect();
    const width = window.tessera._tessera_web_screen_width(), height = window.tessera._tessera_web_screen_height();
    const scale = Math.min(bounds.width / width, bounds.height / height);
    return {
      x: bounds.left + (bounds.width - width * scale) / 2 + x * scale,
      y: bounds.top + (bounds.height - height * scale) / 2 + y * scale,
    };
  }, [x, y]);
}

// A finger on the touch screen, through the browser's own touch input.
class Finger {
  constructor(session) {
    this.session = session;
  }

  static async on(page) {
    return new Finger(await page.context().newCDPSession(page));
  }

  async down(at) {
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
  }

  async up() {
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async tap(at) {
    await this.down(at);
    await this.up();
  }
}

// Plays a play script in the page: taps, presses and releases with the finger
// at the points the game reports, every other line by the game's runner.
async function playScript(page, scriptText) {
  const finger = await Finger.on(page);
  const lines = scriptText.split('\n');
  for (let number = 0; number < lines.length; ++number) {
    const line = lines[number].replace(/#.*$/, '').trim();
    if (!line) continue;
    const [command, ...rest] = line.split(/\s+/);
    try {
      if (command === 'tap' || command === 'press' || command === 'release') {
        const at = await pagePointOf(page, rest.join(' '));
        if (command === 'tap') await finger.tap(at);
        else if (command === 'press') await finger.down(at);
        else await finger.up();
      } else if (command === 'tapat') {
        await finger.tap(await stageToPage(page, { x: Number(rest[0]), y: Number(rest[1]) }));
      } else {
        await run(page, line);
      }
    } catch (error) {
      throw new Error(`line ${number + 1} "${line}": ${error.message}`);
    }
  }
}

// The page sent to the background, as a phone does when the player leaves.
async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// The desktop's picture of the state the lines lead to, as a PNG file.
function desktopScreenshot(lines, name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessera-web-'));
  const shot = path.join(folder, name + '.png');
  const script = path.join(folder, name + '.play');
  fs.writeFileSync(script, `ads nofill\n${lines}\nscreenshot ${shot}\n`);
  execFileSync(DESKTOP, ['--headless', '--data-dir', folder, '--script', script], { stdio: 'pipe' });
  return shot;
}

// Compares the page's canvas with a desktop PNG cell by cell (16 x 16 stage
// pixels), each cell by the median of its pixels, so that glyph shapes and
// small specks such as snowflakes do not count. A cell is off when no cell at
// or next to its place on the desktop's picture has its colour within `step`
// in every channel, so that an edge one rasteriser puts a pixel further along
// does not count either. Gives the share of cells that are off, how many
// 2 x 2 blocks of them there are (anything the size of a control that is
// missing, moved or recoloured makes one), and the first cells' stage corners.
async function differenceFromDesktop(page, pngFile, { cell = 16, step = 48 } = {}) {
  const desktop = 'data:image/png;base64,' + fs.readFileSync(pngFile).toString('base64');
  return page.evaluate(async ([desktop, cell, step]) => {
    const image = new Image();
    image.src = desktop;
    await image.decode();
    const width = image.naturalWidth, height = image.naturalHeight;
    const pixelsOf = (source, sx, sy, sw, sh) => {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(source, sx, sy, sw, sh, 0, 0, width, height);
      return ctx.getImageData(0, 0, width, height).data;
    };
    const medians = (pixels) => {
      const cells = [];
      const values = [[], [], []];
      for (let top = 0; top + cell <= height; top += cell) {
        for (let left = 0; left + cell <= width; left += cell) {
          values.forEach((list) => (list.length = 0));
          for (let y = top; y < top + cell; ++y) {
            for (let x = left; x < left + cell; ++x) {
              const at = (y * width + x) * 4;
              for (let c = 0; c < 3; ++c) values[c].push(pixels[at + c]);
            }
          }
          cells.push(values.map((list) => list.sort((a, b) => a - b)[list.length >> 1]));
        }
      }
      return cells;
    };
    const screen = document.getElementById('screen');
    const bounds = screen.getBoundingClientRect();
    const ratio = screen.width / bounds.width;
    const scale = Math.min(bounds.width / width, bounds.height / height) * ratio;
    const x = (screen.width - width * scale) / 2, y = (screen.height - height * scale) / 2;
    const ours = medians(pixelsOf(screen, x, y, width * scale, height * scale));
    const theirs = medians(pixelsOf(image, 0, 0, width, height));
    const across = Math.floor(width / cell);
    const down = ours.length / across;
    const apart = (a, b) => a.some((value, c) => Math.abs(value - b[c]) > step);
    // A cell counts only when no cell next to it on the desktop has its colour,
    // so an edge that one rasteriser puts a pixel further along does not.
    const unmatched = (i) => {
      const x = i % across, y = Math.floor(i / across);
      for (let dy = -1; dy <= 1; ++dy) {
        for (let dx = -1; dx <= 1; ++dx) {
          const nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < across && ny < down && !apart(ours[i], theirs[ny * across + nx])) return false;
        }
      }
      return true;
    };
    const off = ours.map((colour, i) => unmatched(i));
    const differing = [];
    let blocks = 0;  // 2 x 2 cells all unmatched: something the size of a control differs
    off.forEach((isOff, i) => {
      if (!isOff) return;
      const x = i % across, y = Math.floor(i / across);
      differing.push(`${x * cell},${y * cell}`);
      if (x + 1 < across && y + 1 < down && off[i + 1] && off[i + across] && off[i + across + 1]) ++blocks;
    });
    return { share: differing.length / ours.length, blocks, cells: differing.slice(0, 24) };
  }, [desktop, cell, step]);
}

// Where the ink of a region lies, on the page's canvas and on a desktop PNG:
// the box, in stage units, of the pixels whose colour stands more than `step`
// from the region's top-left pixel (its background).
async function inkBoxes(page, pngFile, region, step = 64) {
  const desktop = 'data:image/png;base64,' + fs.readFileSync(pngFile).toString('base64');
  return page.evaluate(async ([desktop, region, step]) => {
    const image = new Image();
    image.src = desktop;
    await image.decode();
    const width = image.naturalWidth, height = image.naturalHeight;
    const boxOf = (source, sx, sy, scale) => {
      const canvas = document.createElement('canvas');
      canvas.width = region.w;
      canvas.height = region.h;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(source, sx + region.x * scale, sy + region.y * scale, region.w * scale, region.h * scale,
                    0, 0, region.w, region.h);
      const pixels = ctx.getImageData(0, 0, region.w, region.h).data;
      const box = { left: region.w, top: region.h, right: -1, bottom: -1 };
      for (let y = 0; y < region.h; ++y) {
        for (let x = 0; x < region.w; ++x) {
          const at = (y * region.w + x) * 4;
          if ([0, 1, 2].some((c) => Math.abs(pixels[at + c] - pixels[c]) > step)) {
            box.left = Math.min(box.left, x);
            box.right = Math.max(box.right, x);
            box.top = Math.min(box.top, y);
            box.bottom = Math.max(box.bottom, y);
          }
        }
      }
      return { left: region.x + box.left, top: region.y + box.top, right: region.x + box.right, bottom: region.y + box.bottom };
    };
    const screen = document.getElementById('screen');
    const bounds = screen.getBoundingClientRect();
    const ratio = screen.width / bounds.width;
    const scale = Math.min(bounds.width / width, bounds.height / height) * ratio;
    const x = (screen.width - width * scale) / 2, y = (screen.height - height * scale) / 2;
    return { ours: boxOf(screen, x, y, scale), theirs: boxOf(image, 0, 0, 1) };
  }, [desktop, region, step]);
}

// The share of cells that may be off: the two text rasterisers, the two SVG
// rasterisers and the random snow on each side stay well under it.
const TOLERANCE = 0.025;

// Fails unless the page shows what the desktop draws after the same lines.
async function assertLooksLikeDesktop(page, lines, name) {
  const difference = await differenceFromDesktop(page, desktopScreenshot(lines, name.replace(/\W+/g, '-')));
  const where = difference.cells.join(' ');
  if (difference.share >= TOLERANCE || difference.blocks > 0) {
    throw new Error(`${name}: ${(difference.share * 100).toFixed(1)}% of the cells are off, ` +
                    `${difference.blocks} blocks of them, at ${where}`);
  }
}

module.exports = {
  ROOT, PHONE, missingTool, startSite, launchBrowser, siteAndBrowser, openGame, gameUrl, waitForGame,
  read, run, nextFrame, pagePointOf, Finger, playScript, desktopScreenshot, differenceFromDesktop,
  assertLooksLikeDesktop, inkBoxes, hidePage,
};
