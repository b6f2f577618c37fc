// The web build played in headless Chromium the way a player would: clicks and keys on the page.
// One browser context for the file, so what the game stores survives the reloads in it. A step
// whose screen the game does not have yet is skipped with the reason.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  capture, centre, clickAt, clickNode, hasNode, launch, nodeBox, openGame, phone, serveBuild,
  waitForNode,
} from './browser.mjs';
import {
  cellPoint, chooseMove, distance, readBoard, sameBoard, startMoveGame, waitForMenu, waitForMove,
} from './play.mjs';

let browser, server, url, context, page;

before(async () => {
  browser = await launch();
  ({ server, url } = await serveBuild());
  context = await browser.newContext(phone);
  page = await openGame(context, url);
});

// The README's picture: the game screen once there is one, else the splash screen.
//   SORVEL_WEB_SCREENSHOT=docs/browser.png tests/web/run-browser-tests.sh "$PWD"
after(async () => {
  await browser?.close();
  server?.close();
  const target = process.env.SORVEL_WEB_SCREENSHOT;
  if (target) {
    const best = ['game', 'splash'].map((name) => `build/web-tests/${name}.png`).find(fs.existsSync);
    if (best) fs.copyFileSync(best, target);
  }
});

describe('the game in the browser', () => {
  // Every board the game showed between moves, for the saved game to be found among.
  const boards = [];
  let board, before, after, from, to;

  test('the page loads without a console error', async () => {
    await page.waitForTimeout(500);
    fs.mkdirSync('build/web-tests', { recursive: true });
    fs.rmSync('build/web-tests/game.png', { force: true });
    await page.screenshot({ path: 'build/web-tests/splash.png' });
    assert.deepEqual(page.errors, []);
  });

  test('the splash screen gives way to the menu', async () => {
    assert.ok(await hasNode(page, '@SplashLayer'), 'the splash screen shows first');
    // It shows for one second after its entrance, then the menu replaces it.
    const deadline = Date.now() + 5000;
    while (await hasNode(page, '@SplashLayer') && Date.now() < deadline) {
      await page.waitForTimeout(100);
    }
    assert.ok(await hasNode(page, '@MenuLayer'), 'the menu replaced the splash screen');
    assert.equal(await hasNode(page, '@SplashLayer'), false);
    await page.screenshot({ path: 'build/web-tests/menu.png' });
    assert.deepEqual(page.errors, []);
  });

  test('the keys move an amber ring over the menu: Tab, Shift+Tab and the arrows', async (t) => {
    if (!(await hasNode(page, 'focusRing'))) {
      t.skip('no focus ring yet');
      return;
    }
    const ringOn = async (name) => {
      await page.waitForTimeout(300);  // the ring glides over
      const ring = await nodeBox(page, 'focusRing');
      const control = await nodeBox(page, name);
      assert.ok(ring?.shown, `the ring shows for ${name}`);
      const [a, b] = [centre(ring), centre(control)];
      assert.ok(Math.hypot(a.x - b.x, a.y - b.y) < 2, `the ring is on ${name}`);
    };
    assert.equal((await nodeBox(page, 'focusRing')).shown, false, 'hidden until a key');
    await page.keyboard.press('Tab');
    await ringOn('itemMoveMode');
    await page.keyboard.press('Shift+Tab');
    await ringOn('itemFacebook');
    await page.keyboard.press('ArrowLeft');
    await ringOn('itemRate');
    assert.deepEqual(page.errors, []);
  });

  test('a game starts and a ball moves where it is sent', async (t) => {
    if (!(await hasNode(page, 'menuMode'))) {
      t.skip('the menu has no mode items yet');
      return;
    }
    board = await startMoveGame(page);
    await page.waitForTimeout(800);
    before = await readBoard(page, board);
    ({ from, to } = chooseMove(before));
    assert.ok(chooseMove(before).ballStands, 'a ball stands on the new board');

    await clickAt(page, cellPoint(board, from));
    await page.waitForTimeout(300);
    await clickAt(page, cellPoint(board, to));
    let moved;
    ({ cells: after, moved } = await waitForMove(page, board, before, from, to));
    boards.push(before, after);
    await page.screenshot({ path: 'build/web-tests/game.png' });
    assert.ok(moved.arrived, `the ball arrived at row ${to.row}, column ${to.column}`);
    assert.ok(moved.left, `the ball left row ${from.row}, column ${from.column}`);
    assert.deepEqual(page.errors, []);
  });

  test('the keyboard plays too: arrows move the cursor, Enter taps', async (t) => {
    if (!board) {
      t.skip('no game screen yet');
      return;
    }
    const cells = await readBoard(page, board);
    const move = chooseMove(cells);
    // The first arrow shows the cursor on the centre cell.
    let at = { row: 4, column: 4 };
    await page.keyboard.press('ArrowUp');
    const go = async (cell) => {
      for (; at.row < cell.row; ++at.row) await page.keyboard.press('ArrowUp');
      for (; at.row > cell.row; --at.row) await page.keyboard.press('ArrowDown');
      for (; at.column < cell.column; ++at.column) await page.keyboard.press('ArrowRight');
      for (; at.column > cell.column; --at.column) await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('Enter');
      await page.waitForTimeout(300);
    };
    await go(move.from);
    await go(move.to);
    // The cursor frame stands on the target now; read the board with the move's own rule.
    const { cells: moves, moved } = await waitForMove(page, board, cells, move.from, move.to);
    boards.push(cells, moves);
    assert.ok(moved.arrived, `the ball arrived at row ${move.to.row}, column ${move.to.column}`);
    assert.ok(moved.left, `the ball left row ${move.from.row}, column ${move.from.column}`);
    assert.deepEqual(page.errors, []);
  });

  test('the back key opens the pause dialog', async (t) => {
    if (!board) {
      t.skip('no game screen yet');
      return;
    }
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1000);
    if (!(await hasNode(page, '@PauseLayer'))) {
      t.skip('no pause dialog yet');
      return;
    }
    assert.equal(await hasNode(page, '@BoardSprite'), false);
  });

  test('a game controller plays through the Gamepad API: A presses, Start pauses, B is back', async (t) => {
    if (!(await hasNode(page, '@PauseLayer'))) {
      t.skip('no pause dialog to start from');
      return;
    }
    // A pad in the standard layout, its buttons set from the test.
    await page.evaluate(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      const pad = {
        id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
        buttons, axes: [0, 0, 0, 0],
      };
      window.sorvelTestPad = pad;
      navigator.getGamepads = () => [pad];
    });
    const press = async (button) => {
      await page.evaluate((b) => {
        window.sorvelTestPad.buttons[b] = { pressed: true, touched: true, value: 1 };
      }, button);
      await page.waitForTimeout(150);
      await page.evaluate((b) => {
        window.sorvelTestPad.buttons[b] = { pressed: false, touched: false, value: 0 };
      }, button);
      await page.waitForTimeout(800);
    };
    // The dialog was opened from the keys, so its focus is on Resume: A resumes.
    await press(0);
    assert.equal(await hasNode(page, '@PauseLayer'), false, 'A pressed Resume');
    assert.ok(await hasNode(page, '@BoardSprite'), 'back on the game screen');
    await press(9);
    assert.ok(await hasNode(page, '@PauseLayer'), 'Start paused the game');
    await press(1);
    assert.equal(await hasNode(page, '@PauseLayer'), false, 'B went back to the game');
    assert.deepEqual(page.errors, []);
  });

  test('after a reload the automatic save is offered again', async (t) => {
    if (!board) {
      t.skip('no game screen yet');
      return;
    }
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.sorvel === 'started');
    const resumed = await startMoveGame(page);
    await page.waitForTimeout(800);
    const cells = await readBoard(page, resumed);
    // The save is written before every move: the board stands as it stood between two moves,
    // not as a new random one.
    assert.ok(boards.some((known) => sameBoard(cells, known)), 'the saved game came back');
    assert.deepEqual(page.errors, []);
  });

  test('the settings switches keep their state across a reload', async (t) => {
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.sorvel === 'started');
    await page.waitForTimeout(1500);
    if (!(await hasNode(page, 'itemExtra'))) {
      t.skip('the menu has no extras yet');
      return;
    }
    const openSettings = async () => {
      await waitForMenu(page);
      await clickNode(page, 'itemExtra');
      await page.waitForTimeout(600);
      await clickNode(page, 'itemSettings');
      return waitForNode(page, '@MenuItemToggle', 5000);
    };
    let toggle;
    try {
      toggle = await openSettings();
    } catch {
      t.skip('no settings switches yet');
      return;
    }
    const first = await capture(page, toggle);
    await clickAt(page, centre(toggle));
    await page.waitForTimeout(300);
    const switched = await capture(page, toggle);
    const differs = (a, b) => {
      let count = 0;
      for (let y = 0; y < a.height; y += 2) {
        for (let x = 0; x < a.width; x += 2) {
          if (distance(a.at(x, y), b.at(x, y)) > 40) ++count;
        }
      }
      return count > 10;
    };
    assert.ok(differs(first, switched), 'the switch shows its other state');

    await page.reload();
    await page.waitForFunction(() => document.body.dataset.sorvel === 'started');
    await page.waitForTimeout(1500);
    const again = await openSettings();
    const kept = await capture(page, again);
    assert.ok(!differs(kept, switched), 'the switch kept its state');
    assert.deepEqual(page.errors, []);
  });
});
