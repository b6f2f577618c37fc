// The drawing context: a lost and restored WebGL context leaves the game drawing and playing
// with its state untouched, and shaders that do not build give one clear message on the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { clickAt, launch, openGame, phone, serveBuild } from './browser.mjs';
import { cellPoint, chooseMove, readBoard, sameBoard, startMoveGame, waitForMove } from './play.mjs';

let browser, server, url;

before(async () => {
  browser = await launch();
  ({ server, url } = await serveBuild());
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('a lost and restored context leaves the game drawing, playable and as it was', async () => {
  const context = await browser.newContext(phone);
  try {
    const page = await openGame(context, url);
    const board = await startMoveGame(page);
    await page.waitForTimeout(800);
    const before = await readBoard(page, board);

    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => document.getElementById('canvas')
      .getContext('webgl').isContextLost()), true, 'the context was lost');
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForTimeout(1000);

    const restored = await readBoard(page, board);
    assert.ok(sameBoard(before, restored), 'the board is drawn again, as it stood');
    const move = chooseMove(restored);
    assert.ok(move.ballStands, 'the balls are drawn, not a blank board');
    await clickAt(page, cellPoint(board, move.from));
    await page.waitForTimeout(300);
    await clickAt(page, cellPoint(board, move.to));
    const { moved } = await waitForMove(page, board, restored, move.from, move.to);
    assert.ok(moved.arrived && moved.left, 'a move plays after the context came back');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('shaders that do not build give one clear message on the page', async () => {
  const context = await browser.newContext(phone);
  try {
    await context.addInitScript(() => {
      const real = WebGLRenderingContext.prototype.getProgramParameter;
      WebGLRenderingContext.prototype.getProgramParameter = function(program, name) {
        return name === this.LINK_STATUS ? false : real.call(this, program, name);
      };
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.sorvel === 'no-shaders', null,
      { timeout: 20000 });
    const message = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(message, /cannot draw in this browser/);
    assert.deepEqual(errors, [], 'no script error on the way');
  } finally {
    await context.close();
  }
});
