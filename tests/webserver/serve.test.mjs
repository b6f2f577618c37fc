// The static server of ./run web (platform/web/serve.mjs), asked what any page that can reach it
// may ask: it answers only GET and HEAD for the address it serves, only with regular files that
// really lie in its folder, and no request ends it.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../../platform/web/serve.mjs';

let base, server, port;

// The served folder beside a secret it must never give away, and links from one to the other.
before(async () => {
  base = fs.mkdtempSync(path.join(os.tmpdir(), 'sorvel-serve-'));
  const folder = path.join(base, 'web');
  fs.mkdirSync(path.join(folder, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(folder, 'index.html'), '<p>game</p>');
  fs.writeFileSync(path.join(folder, 'sub', 'page.html'), 'inner');
  fs.writeFileSync(path.join(base, 'secret.txt'), 'secret');
  fs.mkdirSync(path.join(base, 'private'));
  fs.writeFileSync(path.join(base, 'private', 'key.txt'), 'key');
  fs.symlinkSync(path.join(base, 'secret.txt'), path.join(folder, 'secret.txt'));
  fs.symlinkSync(path.join(base, 'private'), path.join(folder, 'private'));
  fs.symlinkSync('sub/page.html', path.join(folder, 'alias.html'));
  execFileSync('mkfifo', [path.join(folder, 'pipe.html')]);
  ({ server } = await serve(folder));
  port = server.address().port;
});

after(() => {
  server?.close();
  fs.rmSync(base, { recursive: true, force: true });
});

function ask({ method = 'GET', target = '/', host = `127.0.0.1:${port}` } = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, method, path: target,
      headers: { Host: host }, timeout: 3000 }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks).toString() }));
    });
    request.on('timeout', () => request.destroy(new Error(`no answer to ${method} ${target}`)));
    request.on('error', reject);
    request.end();
  });
}

test('names and methods get the answer they call for, and the server lives on', async () => {
  const cases = [
    { target: '/', status: 200, body: '<p>game</p>' },
    { target: '/sub/page.html', status: 200, body: 'inner' },
    { target: '/alias.html', status: 200, body: 'inner', why: 'a link that stays inside' },
    { target: '/%00', status: 400 },
    { target: '/index.html%00.png', status: 400 },
    { target: '/%E0%A4%A', status: 400, why: 'no UTF-8' },
    { target: '/secret.txt', status: 404, why: 'a link out of the folder' },
    { target: '/private/key.txt', status: 404, why: 'through a linked folder outside' },
    { target: '/pipe.html', status: 404, why: 'no regular file (and no stall)' },
    { target: '/sub', status: 404, why: 'a folder' },
    { target: '/%2e%2e/secret.txt', status: 404, why: 'climbs only to the folder itself' },
    { target: '/sub/..%2f..%2fsecret.txt', status: 403, why: 'a climb decoded after the URL' },
    { target: '/missing.html', status: 404 },
    { method: 'POST', target: '/', status: 405 },
    { method: 'PUT', target: '/index.html', status: 405 },
    { method: 'DELETE', target: '/index.html', status: 405 },
    { method: 'OPTIONS', target: '/', status: 405 },
    { host: 'attacker.example', target: '/', status: 421, why: 'a rebound name' },
    { host: `attacker.example:${port}`, target: '/', status: 421 },
    { host: `localhost:${port}`, target: '/', status: 200, body: '<p>game</p>' },
  ];
  for (const c of cases) {
    const answer = await ask(c);
    const what = `${c.method || 'GET'} ${c.target} (Host ${c.host ?? 'ours'}) ${c.why || ''}`;
    assert.equal(answer.status, c.status, what);
    if (c.body !== undefined) assert.equal(answer.body, c.body, what);
    if (c.status !== 200) assert.ok(!answer.body.includes('secret') && !answer.body.includes('key'), what);
    if (c.status === 405) assert.equal(answer.headers.allow, 'GET, HEAD', what);
  }
  // Still serving after all of that.
  assert.equal((await ask()).status, 200);
});

test('HEAD gives the headers of GET without the body', async () => {
  const get = await ask({ target: '/index.html' });
  const head = await ask({ method: 'HEAD', target: '/index.html' });
  assert.equal(head.status, 200);
  assert.equal(head.body, '');
  assert.equal(head.headers['content-type'], get.headers['content-type']);
  assert.equal(head.headers['content-length'], String(Buffer.byteLength(get.body)));
});
