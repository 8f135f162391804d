// The browser build tested in headless Chromium, from ./test --web:
//  - scripted runs (a level's reference solution, a fixed seed and clock) write the same events
//    file in the page as the native program's headless run, and end on the golden picture;
//  - levels won by real input: the solution's strokes drawn with the mouse (path mode) and a
//    finger (maze mode) on the canvas; the path level by mouse in a desktop window (1280x720) and
//    by finger on a phone on its side (844x390) and on one turned so mid-level; the path win is still saved after a reload, and sound waits for the first press;
//  - the remote config document comes over HTTP into the game; a refused option's status
//    reaches the page;
//  - delivery, counted by the server: the first visit moves each file once, compressed, with
//    the progress bar moving as the bytes come; the page is installable; a repeat visit moves
//    at most 50 KB; the service worker starts the game again with its server gone; without a
//    secure context the page says what is missing;
//  - a win saved in the frame it happens survives the page being killed straight after;
//  - a bad or busy port is refused in one line.
//
//   node test-page.mjs --site DIR --kavelo NATIVE --solution-script BIN --png-compare BIN
//                      --content DIR --golden DIR --work DIR [--update-golden] [--only NAME]
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { DESKTOP, LANDSCAPE, launchChromium, PHONE } from './chromium.mjs';
import { serve } from './serve.mjs';
import { isVersioned } from './site-files.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' }, kavelo: { type: 'string' }, 'solution-script': { type: 'string' },
    'png-compare': { type: 'string' }, content: { type: 'string' }, golden: { type: 'string' },
    work: { type: 'string' }, 'update-golden': { type: 'boolean', default: false },
    only: { type: 'string' },
  },
});

const SEED = '7';
const CLOCK = '2026-06-01T10:00';
const EVENTS = '/tmp/events.jsonl';
const RECORDING = '/tmp/recording.json';
const MAZE = ['--mode', 'maze', '--level', '1'];

const SCRIPTED = [
  { name: 'path_level_1', level: 'kavelo/level_01.json', args: [] },
  { name: 'maze_level_1', level: 'maze/level_01.json', args: MAZE },
];
const PLAYED = [
  { name: 'path_by_mouse', level: 'kavelo/level_01.json', args: [], input: 'mouse',
    win: 'LEVEL_WIN_KAVELO', reloadShows: 'home_fix', soundAfterFirstPress: true },
  { name: 'maze_by_touch', level: 'maze/level_01.json', args: MAZE, input: 'touch',
    win: 'LEVEL_WIN_LABYRO' },
  { name: 'path_by_mouse_desktop', level: 'kavelo/level_01.json', args: [], input: 'mouse',
    win: 'LEVEL_WIN_KAVELO', viewport: DESKTOP },
  { name: 'path_by_touch_landscape', level: 'kavelo/level_01.json', args: [], input: 'touch',
    win: 'LEVEL_WIN_KAVELO', viewport: LANDSCAPE },
  { name: 'path_turned_mid_level', level: 'kavelo/level_01.json', args: [], input: 'touch',
    win: 'LEVEL_WIN_KAVELO', turnTo: LANDSCAPE },
];

let passed = 0;
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (ok) passed += 1;
  else failures += 1;
}

function solution(level, work) {
  const file = join(work, level.replace('/', '_'));
  execFileSync(options['solution-script'], [join(options.content, 'levels', level), file]);
  return file;
}

function nativeEvents(scenario, script, work) {
  const dir = join(work, `${scenario.name}-native`);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  const events = join(dir, 'events.jsonl');
  execFileSync(options.kavelo, ['--headless', '--data-dir', join(dir, 'data'), '--seed', SEED,
    '--clock', CLOCK, '--script', script, '--events', events, ...scenario.args],
  { stdio: 'ignore' });
  return readFileSync(events, 'utf8');
}

// A fresh page (its own IndexedDB) of the site with these program arguments and files.
async function openPage(browser, url, args, files = {}, viewport = PHONE) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((a, f) => {
    window.kaveloArguments = a;
    window.kaveloFiles = f;
  }, args, files);
  await page.goto(url);
  return { context, page };
}

async function pageEvents(page) {
  return page.evaluate((path) => {
    try {
      return new TextDecoder().decode(Module.FS.readFile(path));
    } catch {
      return '';
    }
  }, EVENTS);
}

// Resolves once an events line matches `matches`; the lines are read from the page's files.
async function waitForEvent(page, matches, what, timeoutMs = 120000) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const lines = (await pageEvents(page)).split('\n').filter(Boolean).map((l) => JSON.parse(l));
    const found = lines.find(matches);
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no ${what} in the page's events`);
}

function anchorMatches(after) {
  if (after.startsWith('scene:')) return (line) => line.scene === after.slice('scene:'.length);
  return (line) => typeof line.name === 'string' && line.name.startsWith(after);
}

async function waitFrames(page, count) {
  await page.evaluate((n) => new Promise((resolve) => {
    let left = n;
    const tick = () => (left-- <= 0 ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), count);
}

// The part of a canvas of `width` x `height` that the game is drawn in: a window wider than 3:4
// shows the portrait game in a centred 3:4 frame, one narrower than 9:21 in a 9:21 frame.
function gameFrame(width, height) {
  const frameWidth = Math.min(width, Math.round((height * 3) / 4));
  const frameHeight = Math.min(height, Math.round((frameWidth * 21) / 9));
  return { left: (width - frameWidth) / 2, top: (height - frameHeight) / 2, width: frameWidth,
    height: frameHeight };
}

// Where the game puts world points on the canvas, learnt as a player's input is recorded: a
// calibration run of the same level at the same shape presses at two canvas points, and its
// recording (world units, as every script) names where they landed. The camera frames each
// board as it fits the screen, so no fixed scale would do.
async function canvasMapping(browser, url, scenario) {
  const viewport = scenario.turnTo || scenario.viewport || PHONE;
  const args = ['--events', EVENTS, '--record', RECORDING, '--frames', '900', ...scenario.args];
  const { context, page } = await openPage(browser, url, args, {}, viewport);
  await waitForEvent(page, anchorMatches('LEVEL_PLAY'), 'LEVEL_PLAY');
  // Past the fade that brings the level in, which takes no strokes.
  await waitFrames(page, 75);
  // Inside the game's frame (a press on the bars beside it reaches nothing), clear of the HUD.
  const frame = gameFrame(viewport.width, viewport.height);
  const probes = [[frame.left + frame.width * 0.25, frame.top + frame.height * 0.3],
    [frame.left + frame.width * 0.75, frame.top + frame.height * 0.7]];
  // The mouse and a finger land alike; each probe is a short drag, so it is a stroke of its own.
  for (const [x, y] of probes) {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await waitFrames(page, 2);
    await page.mouse.move(x + 4, y);
    await waitFrames(page, 2);
    await page.mouse.up();
    await waitFrames(page, 4);
  }
  await page.waitForFunction(() => window.kaveloExitStatus !== undefined, { timeout: 120000 });
  const recording = await page.evaluate((path) => new TextDecoder().decode(Module.FS.readFile(path)),
    RECORDING);
  await context.close();
  const points = JSON.parse(recording).steps.filter((step) => step.stroke).map((step) => step.stroke[0]);
  if (points.length !== 2) throw new Error(`the calibration run recorded ${points.length} strokes, not 2`);
  const [[x0, y0], [x1, y1]] = points;
  const [[px0, py0], [px1, py1]] = probes;
  const scaleX = (px1 - px0) / (x1 - x0);
  const scaleY = (py1 - py0) / (y1 - y0);
  return ([x, y]) => [px0 + (x - x0) * scaleX, py0 + (y - y0) * scaleY];
}

// Draws a stroke of world points as the player would: down on the first, one point a frame,
// up on the last.
async function drawStroke(page, input, points, toCanvas) {
  const pixels = points.map(toCanvas);
  const [first, ...rest] = pixels;
  if (input === 'mouse') {
    await page.mouse.move(...first);
    await page.mouse.down();
  } else {
    await page.touchscreen.touchStart(...first);
  }
  for (const point of rest) {
    await waitFrames(page, 1);
    if (input === 'mouse') await page.mouse.move(...point);
    else await page.touchscreen.touchMove(...point);
  }
  await waitFrames(page, 1);
  if (input === 'mouse') await page.mouse.up();
  else await page.touchscreen.touchEnd();
}

async function scripted(browser, url, scenario, work) {
  const script = solution(scenario.level, work);
  const expected = nativeEvents(scenario, script, work);
  const args = ['--seed', SEED, '--clock', CLOCK, '--script', '/in/solution.json', '--events',
    EVENTS, ...scenario.args];
  const { context, page } = await openPage(browser, url, args,
    { '/in/solution.json': readFileSync(script, 'utf8') });
  const started = Date.now();
  await page.waitForFunction(() => window.kaveloExitStatus !== undefined, { timeout: 180000 });
  const status = await page.evaluate(() => window.kaveloExitStatus);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
    Module.canvas.clientWidth, Module.canvas.clientHeight]);
  const screen = [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor,
    PHONE.width, PHONE.height];
  check(canvas.join() === screen.join(),
    `${scenario.name}: the canvas fills the screen at its pixel ratio (${canvas.join(', ')})`);
  const frames = expected.trim().split('\n').map((l) => JSON.parse(l).frame).pop();
  console.log(`${scenario.name}: ${frames} frames in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  check(status === 0, `${scenario.name}: the page's run ends with status 0 (got ${status})`);
  const events = await pageEvents(page);
  writeFileSync(join(work, `${scenario.name}-page.jsonl`), events);
  check(events === expected, `${scenario.name}: the page's events equal the native run's`);
  const shot = join(work, `${scenario.name}.png`);
  await (await page.$('canvas')).screenshot({ path: shot });
  const golden = join(options.golden, `${scenario.name}.png`);
  if (options['update-golden']) {
    writeFileSync(golden, readFileSync(shot));
    console.log(`${scenario.name}: golden image updated: ${golden}`);
  } else {
    let same = true;
    try {
      execFileSync(options['png-compare'], [shot, golden, '--diff', join(work, `${scenario.name}.diff.png`)],
        { stdio: 'inherit' });
    } catch {
      same = false;
    }
    check(same, `${scenario.name}: the last frame matches ${golden}`);
  }
  await context.close();
}

// The phone turned on its side once the level is on display: the canvas follows the window at
// its pixel ratio, and the game plays on in its frame.
async function turn(page, scenario) {
  await page.setViewport(scenario.turnTo);
  const { width, height, deviceScaleFactor } = scenario.turnTo;
  const wanted = [width * deviceScaleFactor, height * deviceScaleFactor, width, height].join();
  let canvas = '';
  for (let frames = 0; frames < 120 && canvas !== wanted; frames += 10) {
    await waitFrames(page, 10);
    canvas = (await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
      Module.canvas.clientWidth, Module.canvas.clientHeight])).join();
  }
  check(canvas === wanted, `${scenario.name}: turned mid-level, the canvas fills the screen at its pixel ratio (${canvas})`);
}

async function played(browser, url, scenario, work) {
  const steps = JSON.parse(readFileSync(solution(scenario.level, work), 'utf8')).steps;
  const toCanvas = await canvasMapping(browser, url, scenario);
  const args = ['--events', EVENTS, ...scenario.args];
  const { context, page } = await openPage(browser, url, args, {}, scenario.viewport);
  // Headless Chromium lets pages play at once; a phone's browser holds the audio context
  // suspended until the first touch, as it is here before the first stroke.
  const audio = (hold) => page.evaluate(async (suspend) => {
    const context = Module.SDL2?.audioContext;
    if (suspend && context) await context.suspend();
    return context?.state;
  }, hold);
  const sound = [];
  for (const [index, step] of steps.entries()) {
    if (step.after) await waitForEvent(page, anchorMatches(step.after), step.after);
    if (index === 0 && scenario.turnTo) await turn(page, scenario);
    await waitFrames(page, step.frame || 0);
    sound.push(await audio(sound.length === 0 && scenario.soundAfterFirstPress));
    await drawStroke(page, scenario.input, step.stroke, toCanvas);
    sound.push(await audio(false));
  }
  if (scenario.soundAfterFirstPress) {
    check(sound[0] === 'suspended' && sound[1] === 'running',
      `${scenario.name}: sound is held until the first press, then plays (${sound[0]}, then ${sound[1]})`);
  }
  let won = true;
  try {
    await waitForEvent(page, (line) => String(line.name).startsWith(scenario.win), scenario.win, 60000);
  } catch {
    won = false;
  }
  const shape = scenario.viewport || scenario.turnTo ? ` at ${(scenario.turnTo || scenario.viewport).width}x` +
    `${(scenario.turnTo || scenario.viewport).height}` : '';
  check(won, `${scenario.name}: the level is won by ${scenario.input} strokes on the canvas${shape}`);
  if (won && scenario.reloadShows) {
    // The win's saves reach IndexedDB, then a reload starts as a returning player.
    await page.waitForFunction(() => (window.kaveloSaves || 0) > 0, { timeout: 30000 });
    await waitFrames(page, 30);
    await page.reload();
    const scene = await waitForEvent(page, (line) => line.scene && line.scene !== 'first', 'scene');
    check(scene.scene === scenario.reloadShows,
      `${scenario.name}: after a reload the saved progress opens ${scenario.reloadShows} (got ${scene.scene})`);
  }
  await context.close();
}

// A remote config whose resume setting is no number: the game's warning about it shows that the
// document came over HTTP and reached the game.
async function remoteConfig(browser, url, work) {
  const folder = join(work, 'remote');
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, 'remote.json'), JSON.stringify({ AdSetting_ResumeGame: 'soon' }));
  const remote = await serve(folder);
  const source = `http://127.0.0.1:${remote.address().port}/remote.json`;
  const settings = JSON.stringify({ remoteConfig: { source } });
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const warned = new Promise((resolve) => page.on('console', (message) => {
    if (message.text().includes('AdSetting_ResumeGame is no integer')) resolve(true);
  }));
  await page.evaluateOnNewDocument((f) => {
    window.kaveloArguments = ['--settings', '/in/settings.json'];
    window.kaveloFiles = f;
  }, { '/in/settings.json': settings });
  await page.goto(url);
  const timeout = new Promise((resolve) => setTimeout(() => resolve(false), 60000));
  check(await Promise.race([warned, timeout]), `remote_config: the page fetched ${source} and applied it`);
  await context.close();
  remote.close();
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const total = (entries) => entries.reduce((sum, entry) => sum + entry.bytes, 0);

// Resolves with the game's start-up line ("first frame presented N ms after start ...").
function firstFrameLine(page) {
  return new Promise((resolve) => page.on('console', (message) => {
    if (message.text().includes('first frame presented')) resolve(message.text());
  }));
}

// A page of the delivery checks: the game with an events file, and every value the progress
// bar shows from the page's first bytes on.
async function visit(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument((events) => {
    window.kaveloArguments = ['--events', events];
    window.kaveloProgress = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        window.kaveloProgress.push(Number(change.target.getAttribute('aria-valuenow')));
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-valuenow'] });
  }, EVENTS);
  const firstFrame = firstFrameLine(page);
  await page.goto(url);
  let started = true;
  try {
    await waitForEvent(page, (line) => line.scene === 'first', 'first scene', 60000);
  } catch {
    started = false;
  }
  return { page, started, firstFrame };
}

// From a server of its own that counts what it sends: a first visit, a repeat visit, and a
// start with the server gone.
async function delivery(browser) {
  const site = await serve(options.site);
  const url = `http://127.0.0.1:${site.address().port}/`;
  // Not an incognito context: those cannot install.
  const context = browser.defaultBrowserContext();
  const first = await visit(context, url);
  console.log(`delivery: ${await first.firstFrame}`);
  const kept = await first.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const deadline = Date.now() + 60000;
    while (!navigator.serviceWorker.controller && Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const names = await caches.keys();
    return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : -names.length;
  });
  const versioned = readdirSync(options.site).filter(isVersioned).length;
  check(kept === versioned + 1,
    `delivery: the service worker keeps the page and its ${versioned} versioned files (${kept})`);
  const installability = await (await first.page.createCDPSession()).send('Page.getInstallabilityErrors');
  const errors = installability.installabilityErrors.map((error) => error.errorId);
  check(errors.length === 0, `delivery: the page is installable (${errors.join(', ') || 'no errors'})`);
  const progress = await first.page.evaluate(() => window.kaveloProgress);
  check(progress.some((value) => value > 0 && value < 100) && progress[progress.length - 1] === 100,
    `delivery: the progress bar counts the bytes up to 100% (${progress.length} steps)`);

  const firstVisit = [...site.traffic];
  const bodies = firstVisit.filter((entry) => entry.status === 200);
  const twice = bodies.map((entry) => entry.path).filter((path, i, all) => all.indexOf(path) !== i);
  check(twice.length === 0, `delivery: the first visit moves each file once (${kb(total(firstVisit))} ` +
    `in ${firstVisit.length} answers${twice.length ? `; twice: ${twice.join(' ')}` : ''})`);
  const program = bodies.filter((entry) => /^\/kavelo\.[0-9a-f]+\.(js|wasm|data)$/.test(entry.path));
  check(program.length === 3 && program.every((entry) => ['br', 'gzip'].includes(entry.encoding)),
    `delivery: the program's files come compressed (${program.map((entry) =>
      `${entry.path.split('.').pop()} ${entry.encoding} ${kb(entry.bytes)}`).join(', ')})`);
  const misheaded = bodies.filter((entry) => (isVersioned(entry.path)
    ? !/immutable/.test(entry.cache) : entry.cache !== 'no-cache'));
  check(misheaded.length === 0, 'delivery: versioned files are kept for good, the page and its ' +
    `worker asked again (${misheaded.map((entry) => entry.path).join(' ') || 'all'})`);
  await first.page.close();

  const repeat = await visit(context, url);
  await waitFrames(repeat.page, 30);
  const again = site.traffic.slice(firstVisit.length);
  check(repeat.started && total(again) <= 50 * 1024, `delivery: a repeat visit moves ${kb(total(again))} ` +
    `(${again.map((entry) => `${entry.path} ${entry.status}`).join(', ')})`);

  site.closeAllConnections();
  await new Promise((resolve) => site.close(resolve));
  await repeat.page.reload();
  let started = true;
  try {
    await waitForEvent(repeat.page, (line) => line.scene === 'first', 'first scene', 60000);
  } catch {
    started = false;
  }
  check(started, 'delivery: the game starts again without its server');
  await repeat.page.close();
}

// Over plain HTTP on a host name there is no secure context: no service worker, no install; the
// page says so and the game plays. The host's answers come from the test's server.
async function insecureContext(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await page.setRequestInterception(true);
  page.on('request', async (request) => {
    const address = new URL(request.url());
    if (address.hostname !== 'kavelo.test') return request.continue();
    const reply = await fetch(new URL(address.pathname, url));
    return request.respond({ status: reply.status, contentType: reply.headers.get('content-type') || '',
      body: Buffer.from(await reply.arrayBuffer()) });
  });
  await page.evaluateOnNewDocument((events) => {
    window.kaveloArguments = ['--events', events];
  }, EVENTS);
  await page.goto('http://kavelo.test/');
  let note = '';
  try {
    await waitForEvent(page, (line) => line.scene === 'first', 'first scene', 60000);
    await page.waitForFunction(() => document.getElementById('note'), { timeout: 10000 });
    note = await page.evaluate(() => document.getElementById('note').textContent);
  } catch {
    note = '';
  }
  const worker = await page.evaluate(() => window.isSecureContext || 'serviceWorker' in navigator);
  check(!worker && note.includes('HTTPS'),
    `insecure_context: the game plays and the page says why it cannot be kept ("${note}")`);
  await context.close();
}

// The page is killed in the frame that saves a win, after that frame's own follow-ups but before
// any later task (as a phone's system kills a tab it has put away); opened again, the game
// starts as the returning player the win made.
async function saveOnClose(browser, url, work) {
  const script = readFileSync(solution('kavelo/level_01.json', work), 'utf8');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PHONE);
  let killed;
  const won = new Promise((resolve) => {
    killed = resolve;
  });
  await page.exposeFunction('kaveloWon', () => killed());
  await page.evaluateOnNewDocument((events, text) => {
    window.kaveloArguments = ['--script', '/in/solution.json', '--events', events];
    window.kaveloFiles = { '/in/solution.json': text };
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      callback(time);
      queueMicrotask(() => {
        let lines = '';
        try {
          lines = new TextDecoder().decode(Module.FS.readFile(events));
        } catch {
          return;
        }
        if (!lines.includes('"LEVEL_WIN')) return;
        window.kaveloWon();
        // Nothing of this page runs again.
        for (const until = Date.now() + 20000; Date.now() < until;);
      });
    });
  }, EVENTS, script);
  await page.goto(url);
  await won;
  // Half a second in which the page runs nothing, then the tab is gone.
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.close();
  const again = await context.newPage();
  await again.setViewport(PHONE);
  await again.evaluateOnNewDocument((events) => {
    window.kaveloArguments = ['--events', events];
  }, EVENTS);
  await again.goto(url);
  await waitForEvent(again, (line) => line.scene === 'home_fix', 'home_fix');
  // Play, on the home screen: the level it opens is the one after the win.
  const [width, height] = await again.evaluate(() => [Module.canvas.clientWidth, Module.canvas.clientHeight]);
  let play = null;
  for (let tries = 0; tries < 20 && !play; tries += 1) {
    await waitFrames(again, 30);
    await again.mouse.click(width * 0.5, height * 0.715);
    play = (await pageEvents(again)).split('\n').find((line) => line.includes('"LEVEL_PLAY_'));
  }
  const level = play ? JSON.parse(play).name.slice(-4) : 'none';
  check(level === '0002', `save_on_close: a win saved just before the page was killed is kept: Play opens level ${level}`);
  await context.close();
}

// `./web` checks its port before building anything: a bad or busy one is one line.
function portCheck(busy) {
  const serveScript = join(dirname(fileURLToPath(import.meta.url)), 'serve.mjs');
  for (const [port, says] of [['abc', 'no port number'], ['70000', 'no port number'], [String(busy), 'in use']]) {
    const run = spawnSync(process.execPath, [serveScript, '--check-port', port], { encoding: 'utf8' });
    const lines = run.stderr.trim().split('\n');
    check(run.status === 1 && lines.length === 1 && lines[0].includes(says),
      `port_check: PORT=${port} is refused in one line (${lines[0]})`);
  }
}

// A refused option stops the program in main; the page reports its status.
async function refusedOption(browser, url) {
  const { context, page } = await openPage(browser, url, ['--level', '0']);
  await page.waitForFunction(() => window.kaveloExitStatus !== undefined, { timeout: 60000 });
  const status = await page.evaluate(() => window.kaveloExitStatus);
  check(status === 64, `refused_option: the page reports the usage status 64 (got ${status})`);
  await context.close();
}

const work = options.work;
mkdirSync(work, { recursive: true });
const server = await serve(options.site);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const { browser, close } = await launchChromium();
try {
  // --only NAME runs that one scenario.
  const chosen = (scenario) => !options.only || scenario.name === options.only;
  for (const scenario of SCRIPTED.filter(chosen)) await scripted(browser, url, scenario, work);
  for (const scenario of PLAYED.filter(chosen)) await played(browser, url, scenario, work);
  if (chosen({ name: 'remote_config' })) await remoteConfig(browser, url, work);
  if (chosen({ name: 'delivery' })) await delivery(browser);
  if (chosen({ name: 'insecure_context' })) await insecureContext(browser, url);
  if (chosen({ name: 'save_on_close' })) await saveOnClose(browser, url, work);
  if (chosen({ name: 'port_check' })) portCheck(server.address().port);
  if (chosen({ name: 'refused_option' })) await refusedOption(browser, url);
} catch (error) {
  check(false, error.message);
} finally {
  await close();
  server.close();
}
console.log(`${passed} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
