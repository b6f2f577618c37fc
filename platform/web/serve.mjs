// A static file server for the web build: `node platform/web/serve.mjs <folder> [port]` serves
// the folder on localhost and prints the address. The browser tests start it on a free port.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// Whether `file` lies inside `folder` (both real paths).
function inside(file, folder) {
  return file === folder || file.startsWith(folder + path.sep);
}

// Resolves to {server, url}. Only GET and HEAD are answered (405 otherwise), only for the host
// it serves (a page elsewhere that points a name of its own at this address gets 421), and only
// with regular files whose real path lies inside the folder (404 otherwise; 400 for a name that
// cannot be a file's). A request never ends the server.
export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = fs.realpathSync(path.resolve(folder));
  let hosts = new Set();
  const answer = async (request, response) => {
    if (!hosts.has(String(request.headers.host || '').toLowerCase())) {
      response.writeHead(421).end();
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.includes('\0')) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (!inside(file, root)) {
      response.writeHead(403).end();
      return;
    }
    let data;
    try {
      // Links are followed only as far as the folder: what the name really is must lie inside.
      const real = await fs.promises.realpath(file);
      const info = await fs.promises.stat(real);
      if (!inside(real, root) || !info.isFile()) throw new Error('not served');
      data = await fs.promises.readFile(real);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': data.length,
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : data);
  };
  const server = http.createServer((request, response) => {
    answer(request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const served = server.address().port;
      hosts = new Set([`${host}:${served}`]);
      if (host === '127.0.0.1' || host === '::1') hosts.add(`localhost:${served}`);
      resolve({ server, url: `http://${host}:${served}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('serve: no index.html in ' + folder);
    process.exit(1);
  }
  // A busy port gives way to the next few.
  for (let tried = 0; ; ++tried) {
    try {
      const { url } = await serve(folder, port + tried);
      console.log(`Sorvel is served at ${url} (Ctrl+C stops)`);
      break;
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || tried === 9) throw error;
    }
  }
}
