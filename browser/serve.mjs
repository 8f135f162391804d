// Serves a finished site (browser/site.mjs) as a static host should: each file in the
// precompressed form the browser accepts (brotli, then gzip, with Content-Encoding), versioned
// names kept for a year (immutable), every other file revalidated by its ETag. Each response is
// counted (server.traffic), so the page tests can tell how many bytes a visit moves.
//   node serve.mjs FOLDER [PORT] [HOST]  (port 0: any free port; host 127.0.0.1 unless given)
//   node serve.mjs --check-port PORT [HOST]   (one line and status 1 when it cannot be had)
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { basename, extname, join, normalize, sep } from 'node:path';
import { isVersioned } from './site-files.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};
// Best first; each names the suffix of its precompressed copy beside the file.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// A request names a file under `folder`, never above it; folders serve their index.html.
function fileFor(folder, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://host').pathname);
  } catch {
    return null;
  }
  const file = normalize(join(folder, path));
  if (file !== folder && !file.startsWith(folder + sep)) return null;
  const info = statOf(file);
  if (info?.isDirectory()) return fileFor(folder, join(path, 'index.html'));
  return info?.isFile() ? file : null;
}

function statOf(file) {
  try {
    return statSync(file);
  } catch {
    return null;
  }
}

function accepted(request) {
  const header = String(request.headers['accept-encoding'] || '');
  const names = header.split(',').map((part) => part.trim().split(';')[0]);
  return ENCODINGS.find(([name]) => names.includes(name));
}

// The file as it goes out: its precompressed copy when the browser takes one.
function variantOf(request, file) {
  const encoding = accepted(request);
  if (encoding) {
    const info = statOf(file + encoding[1]);
    if (info?.isFile()) return { path: file + encoding[1], info, encoding: encoding[0] };
  }
  return { path: file, info: statOf(file), encoding: null };
}

function headersFor(file, variant) {
  const headers = {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Content-Length': variant.info.size,
    Vary: 'Accept-Encoding',
    // Public files: a page of another origin may read them (a remote config document).
    'Access-Control-Allow-Origin': '*',
    'X-Content-Type-Options': 'nosniff',
  };
  if (variant.encoding) headers['Content-Encoding'] = variant.encoding;
  if (isVersioned(basename(file))) {
    headers['Cache-Control'] = 'public, max-age=31536000, immutable';
  } else {
    // The page, its service worker and settings are asked again each time; unchanged, they
    // cost a 304.
    headers['Cache-Control'] = 'no-cache';
    headers.ETag = `"${variant.info.size.toString(16)}-${Math.floor(variant.info.mtimeMs).toString(16)}` +
      `${variant.encoding ? `-${variant.encoding}` : ''}"`;
  }
  return headers;
}

function answer(root, request, response) {
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(root, request.url) : null;
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-cache' });
    response.end('not found\n');
    return;
  }
  const variant = variantOf(request, file);
  const headers = headersFor(file, variant);
  if (headers.ETag && request.headers['if-none-match'] === headers.ETag) {
    delete headers['Content-Length'];
    response.writeHead(304, headers);
    response.end();
    return;
  }
  for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);
  response.writeHead(200);
  if (request.method === 'HEAD') response.end();
  else createReadStream(variant.path).pipe(response);
}

// Resolves to the listening server, or rejects with one line saying why it cannot listen.
export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = normalize(folder);
  const traffic = [];
  const server = createServer((request, response) => {
    // Bytes on the connection (headers and body) from this request's answer.
    const before = request.socket.bytesWritten;
    response.on('finish', () => {
      traffic.push({
        path: new URL(request.url, 'http://host').pathname,
        status: response.statusCode,
        encoding: response.getHeader('Content-Encoding') || null,
        cache: response.getHeader('Cache-Control') || null,
        bytes: request.socket.bytesWritten - before,
      });
    });
    answer(root, request, response);
  });
  server.traffic = traffic;
  return listen(server, port, host);
}

function listen(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once('error', (error) => {
      const reasons = {
        EADDRINUSE: `port ${port} on ${host} is in use (PORT=N picks another)`,
        EACCES: `port ${port} on ${host} needs more rights than this user has (PORT=N picks another)`,
        EADDRNOTAVAIL: `${host} is no address of this machine`,
        ENOTFOUND: `${host} is no address of this machine`,
      };
      reject(new Error(reasons[error.code] || `cannot listen on ${host}:${port}: ${error.message}`));
    });
    server.listen(port, host, () => resolve(server));
  });
}

// The port as a number, or null when `text` is none (0 asks for any free port).
export function portFrom(text) {
  if (!/^[0-9]{1,5}$/.test(String(text))) return null;
  const port = Number(text);
  return port <= 65535 ? port : null;
}

async function main(args) {
  const fail = (line) => {
    console.error(`serve: ${line}`);
    process.exit(1);
  };
  const check = args[0] === '--check-port';
  const [folder, portText = '0', host = '127.0.0.1'] = check ? [null, ...args.slice(1)] : args;
  if (!check && !folder) {
    console.error('usage: node serve.mjs FOLDER [PORT] [HOST] | --check-port PORT [HOST]');
    process.exit(64);
  }
  const port = portFrom(portText);
  if (port === null) fail(`PORT=${portText} is no port number (0 to 65535)`);
  let server;
  try {
    server = check ? await listen(createServer(), port, host) : await serve(folder, port, host);
  } catch (error) {
    fail(error.message);
  }
  if (check) {
    server.close();
    return;
  }
  console.log(`Kavelo is served at http://${host}:${server.address().port}/`);
}

if (import.meta.url === `file://${process.argv[1]}`) await main(process.argv.slice(2));
