// The player's moves that the browser tests and the benchmark share: the menu, a new game,
// the board read from the screen.
import { capture, centre, clickAt, clickNode, hasNode, nodeBox, waitForNode } from './browser.mjs';

export function distance(a, b) {
  return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b);
}

// The menu is ready when its mode items stand still on screen (a menu without them when it is
// there at all).
export async function waitForMenu(page, timeout = 15000) {
  const deadline = Date.now() + timeout;
  while (!(await hasNode(page, '@MenuLayer'))) {
    if (Date.now() > deadline) throw new Error('no menu');
    await page.waitForTimeout(20);
  }
  if (await hasNode(page, 'menuMode')) {
    await waitForNode(page, 'menuMode/0', Math.max(0, deadline - Date.now()));
  }
}

// Picks the move mode and presses the play button that slides in.
export async function startMoveGame(page) {
  await waitForMenu(page);
  const play = await nodeBox(page, 'buttonPlay');
  await clickNode(page, 'menuMode/0');
  // The play button lands where the scene file put it, after a 0.5 s slide.
  await page.waitForTimeout(900);
  await clickAt(page, centre(play));
  return waitForNode(page, '@BoardSprite/0', 10000);
}

// The mean colour of a square of the image around (x, y).
function meanAround(image, x, y, half) {
  let r = 0, g = 0, b = 0, count = 0;
  for (let dy = -half; dy <= half; ++dy) {
    for (let dx = -half; dx <= half; ++dx) {
      const c = image.at(Math.min(image.width - 1, Math.max(0, x + dx)),
        Math.min(image.height - 1, Math.max(0, y + dy)));
      r += c.r; g += c.g; b += c.b; ++count;
    }
  }
  return { r: r / count, g: g / count, b: b / count };
}

// For every cell, row 0 at the bottom: `middle`, the colour at its centre, and `top`, the mean
// of four spots towards its corners, which a whole ball covers but an announced (small) one does
// not; four spots, so a ball's highlight on one side weighs little.
export async function readBoard(page, board) {
  const image = await capture(page, board);
  const side = image.width / 9;
  const spot = Math.max(1, Math.round(side * 0.06));
  const cells = [];
  for (let row = 0; row < 9; ++row) {
    for (let column = 0; column < 9; ++column) {
      const x = (column + 0.5) * side;
      const y = image.height - (row + 0.5) * (image.height / 9);
      const corners = [[-1, -1], [1, -1], [-1, 1], [1, 1]].map(([sx, sy]) =>
        meanAround(image, Math.round(x + sx * side * 0.22), Math.round(y + sy * side * 0.22), spot));
      const top = {
        r: corners.reduce((sum, c) => sum + c.r, 0) / 4,
        g: corners.reduce((sum, c) => sum + c.g, 0) / 4,
        b: corners.reduce((sum, c) => sum + c.b, 0) / 4,
      };
      cells.push({ row, column, middle: meanAround(image, Math.round(x), Math.round(y), spot), top });
    }
  }
  return cells;
}

export function median(colours) {
  const pick = (key) => colours.map((c) => c[key]).sort((a, b) => a - b)[colours.length >> 1];
  return { r: pick('r'), g: pick('g'), b: pick('b') };
}

export function cellPoint(board, cell) {
  return {
    x: board.x + (cell.column + 0.5) * (board.width / 9),
    y: board.y + board.height - (cell.row + 0.5) * (board.height / 9),
  };
}

export function sameBoard(a, b) {
  return a.every((cell, i) => distance(cell.top, b[i].top) < 60);
}

// A move on a board read by readBoard: the ball least like the empty board, and the empty,
// unannounced cell farthest from it. The board is nearly empty at the start, so a way exists.
export function chooseMove(cells) {
  const empty = median(cells.map((cell) => cell.top));
  const emptyMiddle = median(cells.map((cell) => cell.middle));
  const from = cells.reduce((best, cell) =>
    distance(cell.top, empty) > distance(best.top, empty) ? cell : best);
  const free = cells.filter((cell) =>
    distance(cell.top, empty) < 30 && distance(cell.middle, emptyMiddle) < 30);
  const far = (c) => Math.abs(c.row - from.row) + Math.abs(c.column - from.column);
  const to = free.reduce((best, cell) => (far(cell) > far(best) ? cell : best));
  return { from, to, ballStands: distance(from.top, empty) > 100 };
}

// Whether the ball of `from` (read before the move) has left it and a ball now stands on `to`,
// which was empty. The colours are not compared: the samples fall on a ball's highlight in one
// cell and on its symbol in another.
export function ballMoved(before, after, from, to) {
  const empty = median(before.map((cell) => cell.top));
  const emptyMiddle = median(before.map((cell) => cell.middle));
  const arrived = after[to.row * 9 + to.column];
  const left = after[from.row * 9 + from.column];
  return {
    arrived: distance(arrived.top, empty) > 60 || distance(arrived.middle, emptyMiddle) > 60,
    left: distance(left.top, from.top) > 100,
  };
}

// Reads the board once the ball sent from `from` stands on `to` and its turn has settled (the
// announced balls grown): at first after 2 s, the most a travel and growth take, and on a loaded
// machine, which draws them slower, once more a second after the ball is seen to have arrived,
// for up to `timeout` ms. The last board read and what ballMoved made of it.
export async function waitForMove(page, board, before, from, to, timeout = 8000) {
  const deadline = Date.now() + timeout;
  await page.waitForTimeout(2000);
  for (;;) {
    const cells = await readBoard(page, board);
    const moved = ballMoved(before, cells, from, to);
    if (moved.arrived && moved.left) {
      return { cells, moved };
    }
    if (Date.now() > deadline) return { cells, moved };
    await page.waitForTimeout(500);
    const next = ballMoved(before, await readBoard(page, board), from, to);
    if (next.arrived && next.left) await page.waitForTimeout(1000);
  }
}
