// How the finished site names its files: a file whose content may change under the same name is
// asked for again on each visit, so every other file carries its content's hash in its name
// (kavelo.0123456789ab.wasm) and is kept for good by browsers and the service worker.
import { createHash } from 'node:crypto';

const VERSIONED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// `name` with the hash of `content` before its extension.
export function versionedName(name, content) {
  const hash = createHash('sha256').update(content).digest('hex').slice(0, 12);
  const dot = name.lastIndexOf('.');
  return `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
}

export function isVersioned(name) {
  return VERSIONED.test(name);
}
