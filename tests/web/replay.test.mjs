// A recorded game replays in the browser as on the desktop: the replays the desktop bot records
// are put into the page's file system and checked there by the game's own replay check
// (sorvelWebVerifyReplay), and each verdict, score and end must be the very lines
// `sorvel --verify` prints for the same file. Edited replays (their check line made anew, so
// only playing them again can tell) must be refused alike.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, openGame, phone, serveBuild } from './browser.mjs';

// The desktop programs: as the ctest run names them, else those of the debug build.
function program(variable, name) {
  const named = process.env[variable];
  if (named) return named;
  const built = path.resolve('build/debug', name);
  return fs.existsSync(built) ? built : null;
}
const desktop = program('SORVEL_DESKTOP_PROGRAM', 'sorvel');
const bot = program('SORVEL_BOT_PROGRAM', 'sorvel-bot');
const missing = !desktop || !bot ? 'no desktop build with sorvel and sorvel-bot' : false;

let browser, server, page, folder;

before(async () => {
  if (missing) return;
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sorvel-replays-'));
  for (const mode of ['move', 'action']) {
    execFileSync(bot, ['--mode', mode, '--games', '1', '--seed', '11', '--replays', folder]);
  }
  browser = await launch();
  let url;
  ({ server, url } = await serveBuild());
  page = await openGame(await browser.newContext(phone), url);
});

after(async () => {
  await browser?.close();
  server?.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// FNV-1a (64 bits) of the text, as the replay's check line holds it.
function fnv1a(text) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of Buffer.from(text, 'latin1')) {
    hash ^= BigInt(byte);
    hash = (hash * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return hash.toString(16).padStart(16, '0');
}

// The replay with one line changed and its check made anew: it reads, but does it hold?
function edited(text, field, change) {
  const body = text.slice(0, text.lastIndexOf('check '));
  const changed = body.replace(new RegExp(`^${field} (\\S+)$`, 'm'),
    (line, value) => `${field} ${change(value)}`);
  assert.notEqual(changed, body, `the replay has a ${field} line`);
  return `${changed}check ${fnv1a(changed)}\n`;
}

// What `sorvel --verify NAME` prints in the folder (it exits 1 for a refused replay).
function desktopVerdict(name) {
  const run = spawnSync(desktop, ['--verify', name], { cwd: folder, encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, run.stderr);
  return run.stdout;
}

// The page's verdict on the same bytes under the same name.
async function browserVerdict(name) {
  const text = fs.readFileSync(path.join(folder, name), 'latin1');
  return page.evaluate(({ file, bytes }) => {
    FS.writeFile(file, bytes);
    return Module.ccall('sorvelWebVerifyReplay', 'string', ['string'], [file]);
  }, { file: name, bytes: text });
}

test('recorded games and edited ones get the desktop verdict in the browser', { skip: missing },
  async () => {
    const recorded = fs.readdirSync(folder).filter((name) => name.endsWith('.replay')).sort();
    assert.deepEqual(recorded, ['action-11.replay', 'move-11.replay']);
    const cases = [];
    for (const name of recorded) {
      const text = fs.readFileSync(path.join(folder, name), 'latin1');
      cases.push({ name, valid: true });
      const variants = {
        hints: [edited(text, 'hints', () => '3'), true],
        score: [edited(text, 'score', (value) => String(Number(value) + 5)), false],
        seed: [edited(text, 'seed', (value) => (value === '000000000001' ? '000000000002'
          : '000000000001')), false],
        damaged: [text.replace(/^mode /m, 'mode  '), false],
      };
      for (const [change, [changed, valid]] of Object.entries(variants)) {
        const file = `${change}-${name}`;
        fs.writeFileSync(path.join(folder, file), changed, 'latin1');
        cases.push({ name: file, valid });
      }
    }
    for (const { name, valid } of cases) {
      const expected = desktopVerdict(name);
      assert.match(expected, valid ? /verdict: valid\n$/ : /verdict: refused\n$/, name);
      assert.equal(await browserVerdict(name), expected, name);
    }
    // The desktop's own lines, so the comparison is of something: the mode, both scores, the end.
    assert.match(desktopVerdict('move-11.replay'),
      /^mode: move\nscore: (\d+)\nrecorded score: \1\nended as recorded: yes\nverdict: valid\n$/);
    assert.match(desktopVerdict('hints-move-11.replay'), /\nhints: 3\nverdict: valid\n$/);
    assert.deepEqual(page.errors, []);
  });
