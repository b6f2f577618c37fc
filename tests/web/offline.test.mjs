// Installable and offline: the manifest passes Chromium's install checks, a first visit keeps
// every file, after which the game starts, plays and keeps its save with the network cut, and
// a new build served replaces the kept one.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { clickAt, launchWithProfile, openGame, phone } from './browser.mjs';
import { serve } from '../../platform/web/serve.mjs';
import {
  cellPoint, chooseMove, readBoard, sameBoard, startMoveGame, waitForMove,
} from './play.mjs';

let scratch, folder, server, url;

// A copy of the build, so the test can serve a "new build" of its own.
before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'sorvel-offline-'));
  folder = path.join(scratch, 'web');
  fs.cpSync(process.env.SORVEL_WEB_DIR, folder, { recursive: true });
  ({ server, url } = await serve(folder));
});

after(() => {
  server?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// The names of the worker's stores with how many files each holds.
function stores(page) {
  return page.evaluate(async () => {
    const found = {};
    for (const name of await caches.keys()) {
      if (name.startsWith('sorvel-')) found[name] = (await (await caches.open(name)).keys()).length;
    }
    return found;
  });
}

// Waits until the worker controls the page and one store holds every file; its name.
async function waitForStore(page, name = null, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const found = await stores(page);
    const names = Object.keys(found);
    const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    if (controlled && names.length === 1 && found[names[0]] >= 9 &&
        (name === null || names[0] === name)) {
      return names[0];
    }
    if (Date.now() > deadline) throw new Error(`no store of every file: ${JSON.stringify(found)}`);
    await page.waitForTimeout(200);
  }
}

async function started(page) {
  await page.waitForFunction(() => document.body.dataset.sorvel === 'started', null,
    { timeout: 20000 });
}

test('the manifest passes the install checks and the game plays and saves offline', async () => {
  const context = await launchWithProfile(path.join(scratch, 'profile'), phone);
  try {
    const page = await openGame(context, url);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses cleanly');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium would install it');
    // The player's first visit, until the files are kept (a reload lets the worker take over).
    await page.reload();
    await started(page);
    await waitForStore(page);

    await context.setOffline(true);
    await page.reload();
    await started(page);
    const board = await startMoveGame(page);
    await page.waitForTimeout(800);
    const cells = await readBoard(page, board);
    const move = chooseMove(cells);
    await clickAt(page, cellPoint(board, move.from));
    await page.waitForTimeout(300);
    await clickAt(page, cellPoint(board, move.to));
    const { cells: played, moved } = await waitForMove(page, board, cells, move.from, move.to);
    assert.ok(moved.arrived, 'a move plays offline');

    // The automatic save, written offline, comes back on the next offline start.
    await page.reload();
    await started(page);
    const resumed = await startMoveGame(page);
    await page.waitForTimeout(800);
    const again = await readBoard(page, resumed);
    assert.ok(sameBoard(again, cells) || sameBoard(again, played), 'the saved game came back');
    assert.deepEqual(page.errors, []);
    // And all of it with no server to reach.
    assert.equal(await page.evaluate(() => fetch('/not-kept-' + Date.now())
      .then(() => 'reached', () => 'cut')), 'cut', 'the network is cut');
  } finally {
    await context.close();
  }
});

test('a new build served replaces the kept one', async () => {
  const context = await launchWithProfile(path.join(scratch, 'profile-update'), phone);
  try {
    const page = await openGame(context, url);
    await page.reload();
    await started(page);
    const first = await waitForStore(page);
    assert.equal(await page.title(), 'Sorvel');

    // A new build: another page, so another worker version.
    const page1 = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
    fs.writeFileSync(path.join(folder, 'index.html'),
      page1.replace('<title>Sorvel</title>', '<title>Sorvel, new build</title>'));
    const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(folder, 'sw.js'),
      worker.replace(/const VERSION = '[^']*'/, "const VERSION = 'new-build'"));

    await page.reload();
    await started(page);
    await waitForStore(page, 'sorvel-new-build');
    await page.reload();
    await started(page);
    assert.equal(await page.title(), 'Sorvel, new build', `replaced ${first}`);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
