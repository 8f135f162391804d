// The browser build's start-up and frame times in headless Chromium (software WebGL), on a
// portrait phone screen at twice its CSS pixels:
//   first frame: from the page's navigation to the game's first presented frame;
//   frame work:  the time the game's own frame takes inside each animation frame (median, 95th
//                percentile), over a scripted level;
//   frame rate:  animation frames per second over the same stretch.
//   node bench-frames.mjs SITE_DIR SOLUTION_SCRIPT.json
import { readFileSync } from 'node:fs';
import { launchChromium, PHONE } from './chromium.mjs';
import { serve } from './serve.mjs';

const [site, script] = process.argv.slice(2);
if (!site || !script) {
  console.error('usage: node bench-frames.mjs SITE_DIR SOLUTION_SCRIPT.json');
  process.exit(64);
}
const server = await serve(site);
const { browser, close } = await launchChromium();
const page = await browser.newPage();
await page.setViewport(PHONE);
// Every animation-frame callback is timed; the game's main loop is the only one.
await page.evaluateOnNewDocument((text) => {
  window.kaveloArguments = ['--script', '/in/solution.json'];
  window.kaveloFiles = { '/in/solution.json': text };
  window.kaveloFrames = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    callback(time);
    window.kaveloFrames.push([start, performance.now() - start]);
  });
}, readFileSync(script, 'utf8'));
const firstFrame = new Promise((resolve) => page.on('console', async (message) => {
  if (message.text().includes('first frame presented')) resolve(await page.evaluate(() => performance.now()));
}));
await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
const first = await firstFrame;
// Polled by timer: puppeteer's default polling would add animation-frame callbacks of its own.
await page.waitForFunction(() => window.kaveloExitStatus !== undefined,
  { timeout: 300000, polling: 500 });
const frames = await page.evaluate(() => window.kaveloFrames);
await close();
server.close();

const work = frames.map(([, took]) => took).sort((a, b) => a - b);
const at = (share) => work[Math.min(work.length - 1, Math.floor(share * work.length))];
const seconds = (frames[frames.length - 1][0] - frames[0][0]) / 1000;
console.log(`first frame: ${first.toFixed(0)} ms after navigation`);
console.log(`frame work: median ${at(0.5).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms over ${work.length} frames`);
console.log(`frame rate: ${(frames.length / seconds).toFixed(1)} per second`);
