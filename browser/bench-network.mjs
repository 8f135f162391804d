// The browser build over a slow phone network (Chromium's network emulation, 1.6 Mbit/s down,
// 750 kbit/s up, 150 ms delay), on a portrait phone screen: for a first visit and a repeat visit,
// the bytes the server sent and the time from navigation to the game's first presented frame.
//   node bench-network.mjs SITE_DIR
import { launchChromium, PHONE } from './chromium.mjs';
import { serve } from './serve.mjs';

const SLOW = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node bench-network.mjs SITE_DIR');
  process.exit(64);
}
const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launchChromium();

async function visit(name) {
  const from = server.traffic.length;
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW);
  const start = Date.now();
  const first = new Promise((resolve) => page.on('console', (message) => {
    if (message.text().includes('first frame presented')) resolve(message.text());
  }));
  await page.goto(url);
  const line = await first;
  const seconds = (Date.now() - start) / 1000;
  // What the service worker keeps after the first frame counts for the visit too.
  await page.evaluate(async () => {
    if (!('serviceWorker' in navigator)) return;
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 100));
  });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const bytes = server.traffic.slice(from).reduce((sum, entry) => sum + entry.bytes, 0);
  console.log(`${name}: first frame ${seconds.toFixed(1)} s after navigation, ` +
    `${(bytes / 1024).toFixed(1)} KB sent (${line.replace(/^.*first frame presented /, 'game: ')})`);
  await page.close();
}

await visit('first visit');
await visit('repeat visit');
await close();
server.close();
