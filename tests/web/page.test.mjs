// The page around the game: the canvas layout, sound unlocked by the first click, and a browser
// that refuses to keep the saves.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { centre, hasNode, launch, nodeBox, openGame, serveBuild, waitForNode } from './browser.mjs';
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

test('the canvas is the largest 9:16 box of the window, centred, at the screen\'s pixel density', async () => {
  const cases = [
    { width: 1000, height: 600, ratio: 2 },
    { width: 360, height: 900, ratio: 3 },
    { width: 450, height: 800, ratio: 1 },
  ];
  for (const { width, height, ratio } of cases) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio });
    const page = await openGame(context, url);
    const canvas = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      const box = element.getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height,
        pixelsWide: element.width, pixelsHigh: element.height };
    });
    const high = Math.min(height, (width * 16) / 9);
    const wide = (high * 9) / 16;
    const where = `${width} x ${height} at ${ratio}`;
    assert.ok(Math.abs(canvas.width - wide) < 1 && Math.abs(canvas.height - high) < 1, where);
    assert.ok(Math.abs(canvas.x - (width - wide) / 2) < 1, `${where}: centred across`);
    assert.ok(Math.abs(canvas.y - (height - high) / 2) < 1, `${where}: centred down`);
    assert.equal(canvas.pixelsWide, Math.round(wide * ratio), where);
    assert.equal(canvas.pixelsHigh, Math.round(high * ratio), where);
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
