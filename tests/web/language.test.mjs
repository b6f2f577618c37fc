// The browser's languages choose the game's language on a fresh installation, and the choice is
// kept: a later visit with another browser language still speaks the first.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, phone, serveBuild } from './browser.mjs';

let browser, server, url;

before(async () => {
  browser = await launch();
  ({ server, url } = await serveBuild());
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Opens the game with the browser set to `locale` and collects what the game logs.
async function start(context) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (message) => page.lines.push(message.text()));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.sorvel === 'started', null,
    { timeout: 20000 });
  await page.waitForTimeout(500);
  return page;
}

test('a fresh installation speaks the browser language and keeps it', async () => {
  const polish = await browser.newContext({ ...phone, locale: 'pl-PL' });
  const first = await start(polish);
  assert.ok(first.lines.some((line) => line.includes('the system asks for pl')),
    first.lines.filter((line) => line.includes('Language')).join('\n') || 'no language line');
  await first.close();
  // Same storage, the browser now asks for German: the kept Polish stays, nothing is chosen.
  const again = await start(polish);
  assert.equal(again.lines.some((line) => line.includes('the system asks for')), false);
  await polish.close();

  const other = await browser.newContext({ ...phone, locale: 'xx-YY' });
  const english = await start(other);
  assert.ok(english.lines.some((line) => line.includes('the system asks for en')));
  await other.close();
});

// The page's own lines, before the game runs and when it cannot, speak the browser language too.
test('the page says what it is doing in the browser language', async () => {
  const german = await browser.newContext({ ...phone, locale: 'de-DE' });
  try {
    // The program never arrives: the page keeps saying it is loading.
    await german.route('**/sorvel.js', () => {});
    const waiting = await german.newPage();
    await waiting.goto(url, { waitUntil: 'domcontentloaded' });
    await waiting.waitForTimeout(500);
    assert.equal(await waiting.evaluate(() => document.getElementById('status').textContent),
      'Wird geladen…');
    assert.equal(await waiting.evaluate(() => document.documentElement.lang), 'de');
    await waiting.close();
    await german.unroute('**/sorvel.js');

    // Shaders that do not build: the one clear message, in German.
    await german.addInitScript(() => {
      const real = WebGLRenderingContext.prototype.getProgramParameter;
      WebGLRenderingContext.prototype.getProgramParameter = function(program, name) {
        return name === this.LINK_STATUS ? false : real.call(this, program, name);
      };
    });
    const failing = await german.newPage();
    await failing.goto(url);
    await failing.waitForFunction(() => document.body.dataset.sorvel === 'no-shaders', null,
      { timeout: 20000 });
    assert.equal(await failing.evaluate(() => document.getElementById('status').textContent),
      'Sorvel kann in diesem Browser nicht zeichnen: Sein WebGL konnte die Shader des Spiels ' +
      'nicht erstellen.');
  } finally {
    await german.close();
  }
  // A language the page does not know reads English.
  const unknown = await browser.newContext({ ...phone, locale: 'xx-YY' });
  try {
    await unknown.route('**/sorvel.js', () => {});
    const page = await unknown.newPage();
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => document.getElementById('status').textContent),
      'Loading…');
  } finally {
    await unknown.close();
  }
});
