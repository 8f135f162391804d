// The page's icons, painted when the site is made: the game's sky, a red path and a blue path
// drawn up to a heart. Shapes are distance fields, so every size is sharp and anti-aliased; the
// PNG is written with node's zlib, nothing else.
import { deflateSync } from 'node:zlib';

export const SKY = [0x5c, 0xb2, 0xe0];
const SKY_LOW = [0x4a, 0x98, 0xd0];
const HEART = [0xf0, 0x50, 0x6e];
const GIRL = [0xe0, 0x50, 0x4a];
const BOY = [0x3f, 0x6f, 0xd8];
const WHITE = [0xff, 0xff, 0xff];

// Distance from (px, py) to the segment a-b.
function segmentDistance(px, py, [ax, ay], [bx, by]) {
  const dx = bx - ax;
  const dy = by - ay;
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - ax - t * dx, py - ay - t * dy);
}

// A quadratic curve from a through control c to b, as a polyline.
function curve(a, c, b, steps = 24) {
  const points = [];
  for (let i = 0; i <= steps; i += 1) {
    const t = i / steps;
    const u = 1 - t;
    points.push([u * u * a[0] + 2 * u * t * c[0] + t * t * b[0],
      u * u * a[1] + 2 * u * t * c[1] + t * t * b[1]]);
  }
  return points;
}

function polylineDistance(px, py, points) {
  let best = Infinity;
  for (let i = 1; i < points.length; i += 1) {
    best = Math.min(best, segmentDistance(px, py, points[i - 1], points[i]));
  }
  return best;
}

// Signed distance to a heart of unit size with its point at the origin, pointing down (y up).
function heartDistance(x, y) {
  const ax = Math.abs(x);
  if (y + ax > 1) return Math.hypot(ax - 0.25, y - 0.75) - Math.SQRT2 / 4;
  const a = Math.hypot(ax, y - 1);
  const t = Math.max(ax + y, 0) * 0.5;
  const b = Math.hypot(ax - t, y - t);
  return Math.min(a, b) * Math.sign(ax - y);
}

// The picture in unit coordinates (0..1, y down); `zoom` < 1 keeps it inside a maskable
// icon's safe circle.
function scene(zoom) {
  const at = (x, y) => [0.5 + (x - 0.5) * zoom, 0.5 + (y - 0.5) * zoom];
  const heart = at(0.5, 0.42);
  const girl = at(0.76, 0.82);
  const boy = at(0.24, 0.82);
  return {
    zoom,
    heart,
    heartSize: 0.3 * zoom,
    paths: [
      { colour: GIRL, points: curve(girl, at(0.86, 0.5), at(0.62, 0.5)) },
      { colour: BOY, points: curve(boy, at(0.14, 0.5), at(0.38, 0.5)) },
    ],
    dots: [{ colour: GIRL, centre: girl }, { colour: BOY, centre: boy }],
  };
}

const mix = (under, over, alpha) => under.map((v, i) => v + (over[i] - v) * alpha);
// Coverage of a shape at signed distance d (in pixels): half a pixel of soft edge.
const cover = (d) => Math.max(0, Math.min(1, 0.5 - d));

function pixel(picture, x, y, size, rounded) {
  const u = (x + 0.5) / size;
  const v = (y + 0.5) / size;
  let colour = mix(SKY, SKY_LOW, v);
  const { zoom } = picture;
  for (const path of picture.paths) {
    const d = (polylineDistance(u, v, path.points) - 0.035 * zoom) * size;
    colour = mix(colour, WHITE, cover(d - 0.02 * zoom * size));
    colour = mix(colour, path.colour, cover(d));
  }
  for (const dot of picture.dots) {
    const d = (Math.hypot(u - dot.centre[0], v - dot.centre[1]) - 0.08 * zoom) * size;
    colour = mix(colour, WHITE, cover(d - 0.025 * zoom * size));
    colour = mix(colour, dot.colour, cover(d));
  }
  const hx = (u - picture.heart[0]) / picture.heartSize;
  const hy = (picture.heart[1] + picture.heartSize * 0.55 - v) / picture.heartSize;
  const dh = heartDistance(hx, hy + 0.55) * picture.heartSize * size;
  colour = mix(colour, WHITE, cover(dh - 0.025 * zoom * size));
  colour = mix(colour, HEART, cover(dh));
  // A plain icon has round corners of its own; a maskable one is cut by the system.
  let alpha = 1;
  if (rounded) {
    const r = 0.18;
    const cx = Math.max(r - u, 0, u - (1 - r));
    const cy = Math.max(r - v, 0, v - (1 - r));
    alpha = cover((Math.hypot(cx, cy) - r) * size);
  }
  return [...colour.map(Math.round), Math.round(alpha * 255)];
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// An RGBA PNG of `size` pixels.
function png(size, paint) {
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y += 1) {
    const row = y * (size * 4 + 1);
    for (let x = 0; x < size; x += 1) rows.set(paint(x, y), row + 1 + x * 4);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// A plain icon (round corners, the whole picture) or a maskable one (full bleed, the picture
// inside the middle 80% that every mask keeps).
export function paintIcon(size, { maskable = false } = {}) {
  const picture = scene(maskable ? 0.72 : 1);
  return png(size, (x, y) => pixel(picture, x, y, size, !maskable));
}
