// What the browser keeps must outlive a load that goes wrong: one record that cannot be read
// costs none of the others, and after a failed load nothing the browser holds is written over.
// The records are put into IndexedDB by the test, in the form the game's file system keeps them
// (one record a file, keyed by its path), and the storage is made to fail by wrapping the
// browser's own IndexedDB calls before the page starts.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, phone, serveBuild } from './browser.mjs';

const folder = '/sorvel';
const slots = { 'game_3_1.sav': 'slot one', 'game_3_2.sav': 'slot two', 'game_3_3.sav': 'slot three' };

let browser, server, url;

before(async () => {
  browser = await launch();
  ({ server, url } = await serveBuild());
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Every record of the folder's database as {path: text}; folders as "<folder>".
async function storedRecords(page) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open(name);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const records = {};
      const request = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) {
          open.result.close();
          resolve(records);
          return;
        }
        const value = cursor.value;
        records[cursor.key] = value && ArrayBuffer.isView(value.contents)
          ? new TextDecoder().decode(value.contents) : '<folder>';
        cursor.continue();
      };
    };
  }), folder);
}

// Makes the folder's database as the game's file system does (version 21, one store with a
// timestamp index) and puts records into it; `odd` ones get a form no build of the game writes
// (no mode). Done on a page of the game's origin that runs no game, so nothing else writes.
async function storeRecords(page, texts, odd = {}) {
  await page.evaluate(({ name, texts, odd }) => new Promise((resolve, reject) => {
    const open = indexedDB.open(name, 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      for (const [file, text] of Object.entries(texts)) {
        store.put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) },
          `${name}/${file}`);
      }
      for (const [file, text] of Object.entries(odd)) {
        store.put({ timestamp: new Date(), contents: text }, `${name}/${file}`);
      }
      transaction.oncomplete = () => {
        open.result.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }), { name: folder, texts, odd });
}

// A context whose browser already keeps the slots.
async function contextWithStoredSlots(odd = {}) {
  const context = await browser.newContext(phone);
  const blank = await context.newPage();
  await blank.route(`${url}no-game-here`, (route) => route.fulfill({
    contentType: 'text/html', body: '<!doctype html><title>no game</title>' }));
  await blank.goto(`${url}no-game-here`);
  await storeRecords(blank, slots, odd);
  const stored = await storedRecords(blank);
  await blank.close();
  return { context, stored };
}

function filesInMemory(page) {
  return page.evaluate((name) => FS.readdir(name).filter((entry) => entry !== '.' && entry !== '..'),
    folder);
}

// A file the game writes into its folder, told to the storage as the engine tells it.
async function writeThroughTheGame(page, file, text) {
  await page.evaluate(({ path, text }) => {
    FS.writeFile(path, text);
    _sorvelWebStorageSync();
  }, { path: `${folder}/${file}`, text });
}

async function waitForRecord(page, path, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const records = await storedRecords(page);
    if (path in records) return records;
    if (Date.now() > deadline) throw new Error(`${path} was never stored`);
    await page.waitForTimeout(200);
  }
}

test('a record that cannot be read costs none of the others and is kept as stored', async () => {
  // The browser fails to read one record; another has a form this build does not know.
  const { context, stored } = await contextWithStoredSlots({ 'game_3_4.sav': 'from elsewhere' });
  await context.addInitScript((path) => {
    const get = IDBObjectStore.prototype.get;
    IDBObjectStore.prototype.get = function(key) {
      if (key !== path) return get.call(this, key);
      const request = { result: undefined, error: new DOMException('read failed', 'UnknownError') };
      setTimeout(() => request.onerror && request.onerror({ preventDefault() {} }), 0);
      return request;
    };
  }, `${folder}/game_3_2.sav`);
  const page = await openGame(context, url);

  const files = await filesInMemory(page);
  assert.ok(files.includes('game_3_1.sav') && files.includes('game_3_3.sav'), files.join(' '));
  assert.ok(!files.includes('game_3_2.sav') && !files.includes('game_3_4.sav'), files.join(' '));

  await writeThroughTheGame(page, 'game_3_5.sav', 'slot five');
  const records = await waitForRecord(page, `${folder}/game_3_5.sav`);
  for (const file of ['game_3_1.sav', 'game_3_2.sav', 'game_3_3.sav', 'game_3_4.sav']) {
    assert.equal(records[`${folder}/${file}`], stored[`${folder}/${file}`], file);
  }
  assert.ok(page.warnings.some((text) => text.includes('WebStorage: keeping the stored')),
    page.warnings.join('\n'));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('after a failed load nothing stored is written over, the page says so once, and a later load succeeds', async () => {
  const { context, stored } = await contextWithStoredSlots();
  // The first listing of the stored records in each page fails, as a passing browser error would.
  await context.addInitScript(() => {
    const list = IDBIndex.prototype.openKeyCursor;
    let failures = 1;
    IDBIndex.prototype.openKeyCursor = function(...args) {
      if (failures > 0) {
        failures -= 1;
        throw new DOMException('the database is busy', 'InvalidStateError');
      }
      return list.apply(this, args);
    };
  });
  const page = await openGame(context, url);
  assert.ok(!(await filesInMemory(page)).includes('game_3_1.sav'), 'nothing was loaded');
  const notes = await page.evaluate(() => [...document.querySelectorAll('#storage-note')]
    .map((note) => note.textContent));
  assert.equal(notes.length, 1);
  assert.match(notes[0], /could not be read/);

  // The game saves while nothing is loaded: the stored records stay as they are.
  await writeThroughTheGame(page, 'game_3_5.sav', 'slot five');
  await page.waitForTimeout(1000);
  assert.deepEqual(await storedRecords(page), stored);

  // The load is tried again; then the stored slots are there and new saves are kept beside them.
  const records = await waitForRecord(page, `${folder}/game_3_5.sav`);
  for (const [path, text] of Object.entries(stored)) {
    assert.equal(records[path], text, path);
  }
  const files = await filesInMemory(page);
  assert.ok(files.includes('game_3_1.sav') && files.includes('game_3_3.sav'), files.join(' '));
  assert.equal(await page.evaluate(() => document.querySelectorAll('#storage-note').length) <= 1, true);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a second page of the game keeps nothing while the first is open, then loads what it saved', async () => {
  const { context } = await contextWithStoredSlots();
  const first = await openGame(context, url);
  const second = await openGame(context, url);
  const notes = await second.evaluate(() => [...document.querySelectorAll('#storage-note')]
    .map((note) => note.textContent));
  assert.equal(notes.length, 1);
  assert.match(notes[0], /open in another tab/);
  assert.equal(await first.evaluate(() => document.querySelectorAll('#storage-note').length), 0);

  // Each saves a slot of its own; only the first page's reaches the browser's storage.
  await writeThroughTheGame(first, 'game_3_5.sav', 'from the first page');
  await writeThroughTheGame(second, 'game_3_4.sav', 'from the second page');
  await waitForRecord(first, `${folder}/game_3_5.sav`);
  await second.waitForTimeout(1000);
  let records = await storedRecords(second);
  assert.ok(!(`${folder}/game_3_4.sav` in records), Object.keys(records).join(' '));

  // Once the first page is closed the second loads what it saved and keeps its own slot too.
  await first.close();
  records = await waitForRecord(second, `${folder}/game_3_4.sav`);
  assert.equal(records[`${folder}/game_3_5.sav`], 'from the first page');
  assert.equal(records[`${folder}/game_3_1.sav`], 'slot one');
  assert.ok((await filesInMemory(second)).includes('game_3_5.sav'));
  assert.deepEqual(second.errors, []);
  await context.close();
});
