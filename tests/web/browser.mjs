// What the browser tests share: the installed Chromium driven by the pinned Playwright, the
// build served on a free port, and questions to the running game.
import { createRequire } from 'node:module';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serve } from '../../platform/web/serve.mjs';
import zlib from 'node:zlib';

const require = createRequire(path.join(process.env.SORVEL_WEB_DRIVER || '.', 'package.json'));
const { chromium } = require('playwright-core');

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Headless with WebGL through SwiftShader; nothing reaches the network.
function chromiumArgs() {
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--no-first-run',
    '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), args: chromiumArgs(), headless: true });
}

// A browser with a profile in `folder`, as a player's is: unlike launch()'s private contexts,
// it can install the game as an app.
export async function launchWithProfile(folder, options = {}) {
  return chromium.launchPersistentContext(folder, {
    executablePath: chromiumPath(), args: chromiumArgs(), headless: true, ...options,
  });
}

export async function serveBuild() {
  return serve(process.env.SORVEL_WEB_DIR);
}

// A page of the game, started; console errors and page errors are collected in page.errors,
// warnings in page.warnings.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.warnings = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
    if (message.type() === 'warning') page.warnings.push(message.text());
  });
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.sorvel === 'started', null,
    { timeout: 20000 });
  return page;
}

export const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1 };

// The box of a node of the running scene in page pixels with whether it is shown, or null;
// paths as sorvelWebNodeRect takes them ("menuMode/0", "@MenuItemToggle#1").
export async function nodeBox(page, nodePath) {
  return page.evaluate((name) => {
    const json = Module.ccall('sorvelWebNodeRect', 'string', ['string'], [name]);
    if (!json) return null;
    const box = JSON.parse(json);
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.x + canvas.left, y: box.y + canvas.top, width: box.width,
      height: box.height, shown: box.shown };
  }, nodePath);
}

// Waits until the node is shown and has stopped moving (screens slide in).
export async function waitForNode(page, nodePath, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let last = null;
  for (;;) {
    const box = await nodeBox(page, nodePath);
    if (box && box.shown && last && box.x === last.x && box.y === last.y) return box;
    last = box && box.shown ? box : null;
    if (Date.now() > deadline) throw new Error(`no node ${nodePath} at rest on screen`);
    await page.waitForTimeout(100);
  }
}

export async function hasNode(page, nodePath) {
  return (await nodeBox(page, nodePath)) !== null;
}

export function centre(box) {
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

export async function clickAt(page, point) {
  await page.mouse.click(point.x, point.y);
}

export async function clickNode(page, nodePath) {
  const box = await waitForNode(page, nodePath);
  await clickAt(page, centre(box));
  return box;
}

// The page's pixels in a rectangle (page pixels), from a screenshot: {width, height, at(x, y)}
// with at giving {r, g, b} relative to the rectangle's top-left.
export async function capture(page, clip) {
  const rounded = { x: Math.round(clip.x), y: Math.round(clip.y),
    width: Math.max(1, Math.round(clip.width)), height: Math.max(1, Math.round(clip.height)) };
  return decodePng(await page.screenshot({ clip: rounded }));
}

// 8-bit RGB or RGBA PNGs, as the browser writes them.
function decodePng(png) {
  let offset = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const value = raw[y * (stride + 1) + 1 + i];
      const left = i >= channels ? pixels[y * stride + i - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + i] = (value + predicted) & 255;
    }
  }
  return {
    width, height,
    at(x, y) {
      const i = (Math.floor(y) * width + Math.floor(x)) * channels;
      return { r: pixels[i], g: pixels[i + 1], b: pixels[i + 2] };
    },
  };
}
