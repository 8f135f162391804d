// Makes the finished static site from the program's files (kavelo.js, kavelo.wasm, kavelo.data)
// and the page's (browser/): every file but the page and its service worker named by its content
// hash; the page told those names and the raw sizes its progress bar counts; the service
// worker told what to keep offline; brotli and gzip copies beside each file that shrinks; a
// _headers file for static hosts that read one (caching and types). Any static HTTPS host can
// serve the folder as it stands.
//   node site.mjs --program DIR --page DIR --out DIR
import { mkdirSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { parseArgs } from 'node:util';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { paintIcon, SKY } from './icons.mjs';
import { versionedName } from './site-files.mjs';

const THEME = `#${SKY.map((v) => v.toString(16).padStart(2, '0')).join('')}`;
const COMPRESSED = ['.html', '.js', '.wasm', '.data', '.webmanifest', '.json'];

function brotli(content) {
  return brotliCompressSync(content, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      [constants.BROTLI_PARAM_SIZE_HINT]: content.length,
    },
  });
}

// Replaces the one `marker` in `text` (a page file's placeholder) with `value`.
function fill(text, marker, value, file) {
  if (text.split(marker).length !== 2) throw new Error(`${file}: expected ${marker} once`);
  return text.replace(marker, () => value);
}

export function makeSite({ program, page }) {
  const files = new Map();
  const add = (name, content) => {
    files.set(name, Buffer.from(content));
    return name;
  };
  const versioned = (name, content) => add(versionedName(name, content), content);

  const sizes = {};
  const names = {};
  for (const part of ['js', 'wasm', 'data']) {
    const content = readFileSync(join(program, `kavelo.${part}`));
    names[part] = versioned(`kavelo.${part}`, content);
    sizes[part] = content.length;
  }
  const icon = (size, maskable) => versioned(`icon-${maskable ? 'maskable-' : ''}${size}.png`,
    paintIcon(size, { maskable }));
  const icons = {
    favicon: icon(32, false), apple: icon(180, false), small: icon(192, false),
    large: icon(512, false), maskable: icon(512, true),
  };
  const manifest = JSON.parse(readFileSync(join(page, 'manifest.webmanifest'), 'utf8'));
  Object.assign(manifest, {
    theme_color: THEME,
    background_color: THEME,
    icons: [
      { src: icons.small, sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: icons.large, sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: icons.maskable, sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  });
  const manifestName = versioned('manifest.webmanifest', `${JSON.stringify(manifest, null, 2)}\n`);

  const site = {
    js: { url: names.js, size: sizes.js },
    wasm: { url: names.wasm, size: sizes.wasm },
    data: { url: names.data, size: sizes.data },
  };
  let html = readFileSync(join(page, 'index.html'), 'utf8');
  html = fill(html, '/*SITE*/null', JSON.stringify(site), 'index.html');
  html = fill(html, '%MANIFEST%', manifestName, 'index.html');
  html = fill(html, '%FAVICON%', icons.favicon, 'index.html');
  html = fill(html, '%APPLE_ICON%', icons.apple, 'index.html');
  html = html.replaceAll('%THEME%', THEME);
  add('index.html', html);

  // Everything the page uses, so a new build is a new worker; the page itself is kept as './'.
  const kept = ['./', ...[...files.keys()].filter((name) => name !== 'index.html')];
  const version = versionedName('v.x', kept.join('\n') + html).split('.')[1];
  const worker = fill(readFileSync(join(page, 'service-worker.js'), 'utf8'), '/*SITE*/null',
    JSON.stringify({ version, files: kept }), 'service-worker.js');
  add('service-worker.js', worker);
  add('_headers', headersFile([...files.keys()]));
  return files;
}

// The caching and type rules of serve.mjs, in the _headers form that several static hosts read.
function headersFile(names) {
  const lines = ['/*', '  X-Content-Type-Options: nosniff', ''];
  for (const path of ['/', '/index.html', '/service-worker.js']) {
    lines.push(path, '  Cache-Control: no-cache', '');
  }
  for (const name of names.filter((n) => !['index.html', 'service-worker.js', '_headers'].includes(n))) {
    lines.push(`/${name}`, '  Cache-Control: public, max-age=31536000, immutable');
    if (name.endsWith('.wasm')) lines.push('  Content-Type: application/wasm');
    if (name.endsWith('.webmanifest')) lines.push('  Content-Type: application/manifest+json');
    lines.push('');
  }
  return lines.join('\n');
}

// Writes the site whole into `out`: made beside it and swapped in, so no stale file stays.
export function writeSite(files, out) {
  const fresh = `${out}.new`;
  rmSync(fresh, { recursive: true, force: true });
  mkdirSync(fresh, { recursive: true });
  for (const [name, content] of files) {
    const path = join(fresh, name);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, content);
    if (!COMPRESSED.some((extension) => name.endsWith(extension))) continue;
    for (const [suffix, compress] of [['.br', brotli], ['.gz', (c) => gzipSync(c, { level: 9 })]]) {
      const packed = compress(content);
      if (packed.length < content.length) writeFileSync(path + suffix, packed);
    }
  }
  rmSync(out, { recursive: true, force: true });
  renameSync(fresh, out);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const { values } = parseArgs({
    options: { program: { type: 'string' }, page: { type: 'string' }, out: { type: 'string' } },
  });
  if (!values.program || !values.page || !values.out) {
    console.error('usage: node site.mjs --program DIR --page DIR --out DIR');
    process.exit(64);
  }
  writeSite(makeSite(values), values.out);
}
