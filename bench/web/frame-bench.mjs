// The browser benchmark: the time from opening the page to an interactive menu (the splash
// screen's second left out), and the mean frame of the game screen with its animations running,
// each frame waiting for the GPU, as a share of the 16.7 ms a frame may take at 60 Hz.
//   node bench/web/frame-bench.mjs   (after the web build; tests/web/run-browser-tests.sh bench)
import { clickAt, launch, openGame, phone, serveBuild } from '../../tests/web/browser.mjs';
import { cellPoint, distance, median, readBoard, startMoveGame, waitForMenu } from '../../tests/web/play.mjs';

const kBudget = 1000 / 60;
const kSplash = 1000;

const browser = await launch();
const { server, url } = await serveBuild();
try {
  const context = await browser.newContext(phone);
  const page = await openGame(context, url);
  await waitForMenu(page);
  const menuAt = await page.evaluate(() => performance.now());
  console.log(`web: page load to interactive menu: ${(menuAt - kSplash).toFixed(0)} ms ` +
    '(splash second left out; goal under 1500 ms)');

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
