// The page around the game: the canvas layout, sound unlocked by the first click, and a browser
// that refuses to keep the saves.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  capture, centre, hasNode, launch, nodeBox, openGame, serveBuild, waitForNode,
} from './browser.mjs';
import { waitForMenu } from './play.mjs';

let browser, server, url;

before(async () => {
  browser = await launch();
  ({ server, url } = await serveBuild());
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the canvas fills the window; the game fills it from 2:3 to 9:21 and beside it the background goes on', async () => {
  // fills: the game's box is the window's; else its width or height and the side it is centred on.
  const cases = [
    { width: 390, height: 844, ratio: 3, fills: true },
    { width: 412, height: 915, ratio: 2.625, fills: true },
    { width: 360, height: 640, ratio: 1, fills: true },
    { width: 1280, height: 800, ratio: 1, game: { width: 533.33, height: 800 } },
    { width: 1000, height: 600, ratio: 2, game: { width: 400, height: 600 } },
    { width: 360, height: 900, ratio: 3, game: { width: 360, height: 840.38 } },
  ];
  for (const c of cases) {
    const where = `${c.width} x ${c.height} at ${c.ratio}`;
    const context = await browser.newContext({ viewport: { width: c.width, height: c.height },
      deviceScaleFactor: c.ratio });
    const page = await openGame(context, url);
    const canvas = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      const box = element.getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height,
        pixelsWide: element.width, pixelsHigh: element.height };
    });
    assert.deepEqual([canvas.x, canvas.y, canvas.width, canvas.height], [0, 0, c.width, c.height],
      `${where}: the canvas is the window`);
    assert.equal(canvas.pixelsWide, Math.round(c.width * c.ratio), where);
    assert.equal(canvas.pixelsHigh, Math.round(c.height * c.ratio), where);

    const game = await nodeBox(page, '@SplashLayer');
    const wanted = c.fills ? { width: c.width, height: c.height } : c.game;
    assert.ok(Math.abs(game.width - wanted.width) < 1 && Math.abs(game.height - wanted.height) < 1,
      `${where}: the game is ${game.width} x ${game.height}`);
    assert.ok(Math.abs(game.x - (c.width - game.width) / 2) < 1, `${where}: centred across`);
    assert.ok(Math.abs(game.y - (c.height - game.height) / 2) < 1, `${where}: centred down`);
    if (!c.fills) {
      // Beside the game, the splash screen's own dusk, not black.
      const spots = game.width < c.width
        ? [{ x: 2, y: c.height / 2 }, { x: c.width - 3, y: c.height / 3 }]
        : [{ x: c.width / 2, y: 2 }, { x: c.width / 2, y: c.height - 3 }];
      for (const spot of spots) {
        const image = await capture(page, { x: spot.x, y: spot.y, width: 1, height: 1 });
        const colour = image.at(0, 0);
        assert.ok(colour.r + colour.g + colour.b > 60 && colour.b > colour.r,
          `${where}: background art at ${spot.x}, ${spot.y}: ${JSON.stringify(colour)}`);
      }
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('sound starts with the first click; a hidden page pauses the music and a visible one resumes it', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const page = await openGame(context, url);
  assert.equal(await page.evaluate(() => SorvelAudio.context), null, 'no sound before a click');
  await page.mouse.click(180, 600);
  await page.waitForFunction(() => SorvelAudio.context && SorvelAudio.context.state === 'running');
  // The menu's music, decoded by the browser from the package.
  await page.waitForFunction(() => SorvelAudio.music && SorvelAudio.music.source, null,
    { timeout: 10000 });
  assert.match(await page.evaluate(() => SorvelAudio.music.path), /menu\.mp3$/);

  const show = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
      get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await show(true);
  await page.waitForFunction(() => SorvelAudio.music.paused && !SorvelAudio.music.source);
  await show(false);
  await page.waitForFunction(() => !SorvelAudio.music.paused && SorvelAudio.music.source);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a browser that refuses to keep files gets a warning once and a game that plays on', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  // As a private window without storage would.
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', {
      get() { throw new DOMException('The user denied permission', 'SecurityError'); },
    });
  });
  const page = await openGame(context, url);
  await page.waitForTimeout(1500);
  const refusals = page.warnings.filter((text) => text.includes('WebStorage: the browser refused'));
  assert.equal(refusals.length, 1, page.warnings.join('\n'));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('on a phone the browser\'s Back is the back key and does not leave the page', async () => {
  const context = await browser.newContext({
    viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true,
  });
  const page = await openGame(context, url);
  await page.waitForTimeout(2000);
  await page.goBack();
  await page.waitForTimeout(500);
  assert.equal(page.url(), url, 'still on the game');
  // The menu's back key ends the game; the page then offers to start it again.
  if (await page.evaluate(() => document.body.dataset.sorvel === 'started')) {
    assert.equal(await page.evaluate(() => history.state && history.state.sorvel), true,
      'Back is caught again');
  } else {
    assert.equal(await page.evaluate(() => document.body.dataset.sorvel), 'ended');
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a finger plays as the mouse does', async (t) => {
  const context = await browser.newContext({
    viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true,
  });
  const page = await openGame(context, url);
  await waitForMenu(page);
  if (!(await hasNode(page, 'itemExtra'))) {
    t.skip('the menu has no extras yet');
    await context.close();
    return;
  }
  assert.equal((await nodeBox(page, 'itemSettings')).shown, false, 'the extras start folded in');
  const extra = await waitForNode(page, 'itemExtra');
  const point = centre(extra);
  await page.touchscreen.tap(point.x, point.y);
  await waitForNode(page, 'itemSettings', 3000);
  assert.deepEqual(page.errors, []);
  await context.close();
});
