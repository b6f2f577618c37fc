// The browser benchmark: the time from opening the page to an interactive menu (the splash
// screen's second left out) against its goal, and the mean frame of the game screen with its
// animations running, each frame waiting for the GPU, as a share of the 16.7 ms a frame may take
// at 60 Hz.
//   node bench/web/frame-bench.mjs   (after the web build; tests/web/run-browser-tests.sh bench)
import { clickAt, launch, openGame, phone, serveBuild } from '../../tests/web/browser.mjs';
import { cellPoint, distance, median, readBoard, startMoveGame, waitForMenu } from '../../tests/web/play.mjs';

const kBudget = 1000 / 60;
const kSplash = 1000;
const kLoadGoal = 1000;
const kLoads = 5;

// When the menu's first mode item came to rest, by the page's clock, watched on every frame:
// the moment it last moved, once it has stood still for a tenth of a second.
function menuAtRest(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let last = null, since = 0;
    const watch = () => {
      const json = Module.ccall('sorvelWebNodeRect', 'string', ['string'], ['menuMode/0']);
      const box = json ? JSON.parse(json) : null;
      const now = performance.now();
      if (!box || !box.shown) {
        last = null;
      } else if (!last || box.x !== last.x || box.y !== last.y) {
        last = box;
        since = now;
      } else if (now - since >= 100) {
        resolve(since);
        return;
      }
      requestAnimationFrame(watch);
    };
    watch();
  }));
}

const browser = await launch();
const { server, url } = await serveBuild();
try {
  // A first visit each time (a new context keeps nothing). The fastest of a few: on a shared
  // machine other work only ever slows a load down.
  const loads = [];
  let context, page;
  for (let i = 0; i < kLoads; ++i) {
    await context?.close();
    context = await browser.newContext(phone);
    page = await openGame(context, url);
    loads.push((await menuAtRest(page)) - kSplash);
  }
  const load = Math.min(...loads);
  console.log(`web: page load to interactive menu: ${load.toFixed(0)} ms, ` +
    `${(load / kLoadGoal).toFixed(2)} of the ${kLoadGoal} ms goal ` +
    `(splash second left out; fastest of ${loads.map((ms) => ms.toFixed(0)).join(', ')})`);
  await waitForMenu(page);

  // The game screen when the menu can start a game, else the menu with its animated logo.
  let screen = 'menu';
  try {
    const board = await startMoveGame(page);
    await page.waitForTimeout(800);
    // A selected ball keeps bouncing: the animation the frame has to draw.
    const cells = await readBoard(page, board);
    const empty = median(cells.map((cell) => cell.top));
    const ball = cells.reduce((best, cell) =>
      distance(cell.top, empty) > distance(best.top, empty) ? cell : best);
    await clickAt(page, cellPoint(board, ball));
    screen = 'game';
  } catch {
    screen = 'menu';
  }
  await page.evaluate(() => Module.ccall('sorvelWebMeasureFrames', null, ['number'], [1]));
  await page.waitForTimeout(3000);
  const frame = await page.evaluate(() =>
    Module.ccall('sorvelWebFrameMilliseconds', 'number', [], []));
  console.log(`web: ${screen} screen frame: ${frame.toFixed(2)} ms, ` +
    `${((frame / kBudget) * 100).toFixed(1)} % of the ${kBudget.toFixed(1)} ms budget (goal under 10 %)`);
} finally {
  await browser.close();
  server.close();
}
