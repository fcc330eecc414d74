// A tiny static file server for the web build, on 127.0.0.1 only. Used by the browser test and by
// scripts/serve-web.sh. Run directly: node tests/web/StaticServer.mjs ROOT [PORT].
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const MimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

export function mimeTypeOf(path) {
  return MimeTypes[extname(path).toLowerCase()] ?? 'application/octet-stream';
}

// Maps a request path to a file under root, or null when it would leave root.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const rootPath = resolve(root);
  const target = resolve(join(rootPath, normalize(decoded)));
  if (target !== rootPath && !target.startsWith(rootPath + sep)) return null;
  return target;
}

// Starts serving root; resolves to { server, url } once listening. Port 0 picks a free port.
export function startServer(root, { port = 0, index = 'popboard.html' } = {}) {
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    // The page's own address may carry a query (?scene=showcase): the index is served for it too.
    const path = request.url.split('?')[0].split('#')[0];
    let file = resolveInside(root, path === '/' ? `/${index}` : path);
    if (!file) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      response.writeHead(200, {
        'Content-Type': mimeTypeOf(file),
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') {
        response.end();
        return;
      }
      createReadStream(file).on('error', () => response.destroy()).pipe(response);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: actual } = server.address();
      resolvePromise({ server, url: `http://127.0.0.1:${actual}/` });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2];
  const port = Number(process.argv[3] ?? 8080);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node tests/web/StaticServer.mjs ROOT [PORT]');
    process.exit(2);
  }
  const { url } = await startServer(root, { port });
  console.log(`PopBoard web build served at ${url} (Ctrl+C stops)`);
}
