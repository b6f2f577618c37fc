// One pointer path: a menu item, a button and a board cell pressed by mouse and by finger at
// every kind of window, each doing what it does on a 360 x 640 phone. A fresh page at each
// size, since the game lays itself out for the window it starts in.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  centre, hasNode, launch, nodeBox, openGame, serveBuild, waitForNode,
} from './browser.mjs';
import { cellPoint, chooseMove, readBoard, waitForMenu, waitForMove } from './play.mjs';

let browser, server, url;

before(async () => {
  browser = await launch();
  ({ server, url } = await serveBuild());
});

after(async () => {
  await browser?.close();
  server?.close();
});

const windows = [
  { name: '1280 x 800', width: 1280, height: 800, ratio: 1 },
  { name: '1366 x 768', width: 1366, height: 768, ratio: 1 },
  { name: '1920 x 1080', width: 1920, height: 1080, ratio: 1 },
  { name: '1280 x 720 at pixel ratio 2', width: 1280, height: 720, ratio: 2 },
  { name: '390 x 844', width: 390, height: 844, ratio: 3 },
  { name: '412 x 915', width: 412, height: 915, ratio: 2.625 },
  { name: '360 x 640', width: 360, height: 640, ratio: 1 },
  { name: 'landscape phone 844 x 390', width: 844, height: 390, ratio: 3 },
];

// A press and release at a point of the page, as the mouse or a finger makes it.
function presser(page, input) {
  return input === 'touch'
    ? (point) => page.touchscreen.tap(point.x, point.y)
    : (point) => page.mouse.click(point.x, point.y);
}

async function pressNode(page, press, nodePath) {
  const box = await waitForNode(page, nodePath);
  await press(centre(box));
  return box;
}

async function waitFor(page, nodePath, timeout = 5000) {
  const deadline = Date.now() + timeout;
  while (!(await hasNode(page, nodePath))) {
    if (Date.now() > deadline) return false;
    await page.waitForTimeout(50);
  }
  return true;
}

for (const input of ['mouse', 'touch']) {
  for (const size of windows) {
    test(`${input} at ${size.name}: a menu item, a button and a board cell answer`, async () => {
      const context = await browser.newContext({
        viewport: { width: size.width, height: size.height }, deviceScaleFactor: size.ratio,
        hasTouch: input === 'touch',
      });
      try {
        const page = await openGame(context, url);
        const press = presser(page, input);
        await waitForMenu(page);

        // A menu item: the extras unfold.
        await pressNode(page, press, 'itemExtra');
        await waitForNode(page, 'itemSettings', 3000);

        // A menu item, then a button: the move mode, then play, which slides in to where the
        // scene file put it.
        const play = await nodeBox(page, 'buttonPlay');
        await pressNode(page, press, 'menuMode/0');
        await page.waitForTimeout(900);
        await press(centre(play));
        const board = await waitForNode(page, '@BoardSprite/0', 10000);
        await page.waitForTimeout(800);

        // Board cells: a ball, then an empty cell far from it.
        const cells = await readBoard(page, board);
        const move = chooseMove(cells);
        await press(cellPoint(board, move.from));
        await page.waitForTimeout(300);
        await press(cellPoint(board, move.to));
        const { moved } = await waitForMove(page, board, cells, move.from, move.to);
        assert.ok(moved.arrived && moved.left, 'the ball went where it was sent');

        // The pause button.
        await pressNode(page, press, 'buttonMenu');
        assert.ok(await waitFor(page, '@PauseLayer'), 'the pause dialog opened');
        assert.deepEqual(page.errors, []);
      } finally {
        await context.close();
      }
    });
  }
}

test('a second finger is ignored while the first is down', async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
  });
  try {
    const page = await openGame(context, url);
    await waitForMenu(page);
    const extra = centre(await waitForNode(page, 'itemExtra'));
    const mode = centre(await waitForNode(page, 'menuMode/0'));
    const play = await nodeBox(page, 'buttonPlay');
    // The first finger on the extras, a second on the move mode; the second lifts first.
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([point, id]) => ({ x: point.x, y: point.y, id })),
    });
    await touch('touchStart', [[extra, 0]]);
    await touch('touchStart', [[extra, 0], [mode, 1]]);
    await touch('touchEnd', [[extra, 0]]);
    await touch('touchEnd', []);
    await waitForNode(page, 'itemSettings', 3000);
    await page.waitForTimeout(1000);
    assert.deepEqual(await nodeBox(page, 'buttonPlay'), play, 'the move mode was not chosen');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a window resized after the start keeps the layout, fitted and centred, and still answers', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  try {
    const page = await openGame(context, url);
    await waitForMenu(page);
    const before = await nodeBox(page, '@MenuLayer');
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.waitForTimeout(500);
    const after = await nodeBox(page, '@MenuLayer');
    // The same 320 x 693 points, now 800 pixels high, in the middle of the window.
    assert.ok(Math.abs(after.height - 800) < 1, `the layout is ${after.height} high`);
    assert.ok(Math.abs(after.width / after.height - before.width / before.height) < 0.01,
      'the layout keeps its shape');
    assert.ok(Math.abs(after.x - (1280 - after.width) / 2) < 1, 'centred across');
    await pressNode(page, presser(page, 'mouse'), 'itemExtra');
    await waitForNode(page, 'itemSettings', 3000);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
