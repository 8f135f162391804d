// Serves a folder on 127.0.0.1: the browser build for ./web, and for the page tests.
//   node serve.mjs FOLDER [PORT]      (port 0 or none: any free port; the address is printed)
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// A request names a file under `folder`, never above it; folders serve their index.html.
function fileFor(folder, url) {
  const path = decodeURIComponent(new URL(url, 'http://host').pathname);
  const file = normalize(join(folder, path));
  if (file !== folder && !file.startsWith(folder + sep)) return null;
  try {
    const info = statSync(file);
    if (info.isDirectory()) return fileFor(folder, join(path, 'index.html'));
    return info.isFile() ? file : null;
  } catch {
    return null;
  }
}

export function serve(folder, port = 0) {
  const root = normalize(folder);
  const server = createServer((request, response) => {
    const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(root, request.url) : null;
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    // Always asked again, so a rebuilt page is picked up; the service worker keeps it offline.
    // Public files: a page of another origin may read them (a remote config document).
    response.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Access-Control-Allow-Origin': '*',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(64);
  }
  const server = await serve(folder, Number(port || 0));
  console.log(`Kavelo is served at http://127.0.0.1:${server.address().port}/`);
}
