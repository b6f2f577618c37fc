// The player's name typed on the computer's keyboard in the browser: the letters go into the
// name, Backspace takes one back instead of leaving the screen, and Ctrl combinations stay the
// browser's. The name is read back from what the game stored.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { clickNode, hasNode, launch, openGame, phone, serveBuild, waitForNode } from './browser.mjs';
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

// The text of a file the game keeps in its IndexedDB folder, or null.
async function storedText(page, path) {
  return page.evaluate((path) => new Promise((resolve) => {
    const open = indexedDB.open('/sorvel');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const request = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(path);
      request.onerror = () => resolve(null);
      request.onsuccess = () => {
        const value = request.result;
        open.result.close();
        resolve(value && ArrayBuffer.isView(value.contents)
          ? new TextDecoder().decode(value.contents) : null);
      };
    };
  }), path);
}

test('the name screen takes the keyboard\'s letters and Backspace', async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context, url);
  await waitForMenu(page);
  await clickNode(page, 'itemExtra');
  await page.waitForTimeout(600);
  await clickNode(page, 'itemSettings');
  await clickNode(page, 'buttonName');
  await waitForNode(page, '@NameLayer');
  await page.keyboard.type('zoe qx');
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(200);
  assert.ok(await hasNode(page, '@NameLayer'), 'Backspace erased a letter and left nobody');
  await clickNode(page, 'buttonDone');
  await waitForNode(page, 'buttonName');
  const deadline = Date.now() + 5000;
  let stored = null;
  while (Date.now() < deadline && !(stored ?? '').includes('ZOE Q')) {
    await page.waitForTimeout(200);
    stored = await storedText(page, '/sorvel/game_service.plist');
  }
  assert.match(stored ?? '', /<string>ZOE Q<\/string>/);
  assert.deepEqual(page.errors, []);
  await context.close();
});
