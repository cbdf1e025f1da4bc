// The browser build's budgets, measured in one run beside the native build: the budget page
// (bench.html) in Debian's chromium at a phone's viewport and pixel ratio 2, and the native
// headless game playing the same level with the same script. Prints a table and one JSON line.
//   node bench/web/run.mjs            (after scripts/web; tests/web's node_modules installed)
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, root, siteDir, startServer } from '../../tests/web/harness.mjs';

const BUDGET = { fps: 60, frameRatio: 1.5, firstFrameMs: 1500, downloadBytes: 1.8e6, memoryBytes: 64 * 1024 * 1024 };

// What a first visit downloads: the page's files, gzipped as the server sends them.
function download() {
  const files = ['index.html', 'page.js', 'gridfire.js', 'gridfire.wasm', 'gridfire.data', 'manifest.webmanifest'];
  let total = 0;
  const each = {};
  for (const f of files) {
    each[f] = gzipSync(readFileSync(join(siteDir, f)), { level: 9 }).length;
    total += each[f];
  }
  return { total, each };
}

const site = await startServer();
const { context, close } = await launchBrowser();
let browser;
let script;
let args;
try {
  const page = await context.newPage();
  const opened = Date.now();
  await page.goto(`${site.url}bench.html`);
  await page.waitForFunction(() => window.gridfireBench && window.gridfireBench.done, null, { timeout: 300000, polling: 250 });
  browser = await page.evaluate(() => window.gridfireBench.result);
  ({ script, args } = await page.evaluate(() => ({ script: window.gridfireBench.script, args: window.gridfireBench.args })));
  browser.wallMs = Date.now() - opened;
} finally {
  await close();
  await site.close();
}

const scratch = mkdtempSync(join(tmpdir(), 'gridfire-bench-'));
let native;
let nativeKind;
try {
  writeFileSync(join(scratch, 'script.txt'), script);
  // The desktop's window, as the page is a window: under a virtual display where there is no
  // other (Xvfb, drawn by SDL's software renderer), else headless.
  const nativeArgs = args.map((a) => (a === '/bench-script.txt' ? join(scratch, 'script.txt') : a));
  const game = [join(root, 'build/release/gridfire'), ...nativeArgs, '--data-dir', join(scratch, 'data')];
  let command = game;
  nativeKind = 'headless';
  if (process.env.DISPLAY) {
    nativeKind = 'window';
  } else if (existsSync('/usr/bin/xvfb-run')) {
    command = ['xvfb-run', '-a', '-s', '-screen 0 1280x1024x24', ...game];
    nativeKind = 'window (Xvfb)';
  } else {
    command = [game[0], '--headless', ...game.slice(1)];
  }
  const out = execFileSync(command[0], command.slice(1), { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  native = JSON.parse(out.trim().split('\n').pop());
} finally {
  rmSync(scratch, { recursive: true, force: true });
}

const size = download();
const stats = browser.stats;
// Frames shown per second of the run, as the player sees them.
const fps = stats.fps;
// The game's own work in a frame on the main thread: its update and its drawing calls (the sum
// of the two medians).
const work = (st) => st.updateMs.median + st.drawMs.median;
const ratio = work(stats) / work(native);
const memory = browser.wasmHeapBytes + (browser.jsHeapBytes || 0);
const rows = [
  ['frame rate (frames / wall time)', `${fps.toFixed(1)} fps`, `>= ${BUDGET.fps}`, fps >= BUDGET.fps - 0.5],
  [`game frame, median (browser / native ${nativeKind})`, `${work(stats).toFixed(3)} / ${work(native).toFixed(3)} ms = ${ratio.toFixed(2)}x`, `<= ${BUDGET.frameRatio}x`, ratio <= BUDGET.frameRatio],
  ['  of it the update (browser / native)', `${stats.updateMs.median.toFixed(3)} / ${native.updateMs.median.toFixed(3)} ms`, '', true],
  ['  and the drawing calls (browser / native)', `${stats.drawMs.median.toFixed(3)} / ${native.drawMs.median.toFixed(3)} ms`, '', true],
  ['frames over 18 ms', `${stats.framesOver18ms} of ${stats.frames}`, '', true],
  ['first frame after opening the page', `${browser.firstFrameMs.toFixed(0)} ms`, `<= ${BUDGET.firstFrameMs} ms`, browser.firstFrameMs <= BUDGET.firstFrameMs],
  ['download, gzipped', `${(size.total / 1e6).toFixed(2)} MB`, `<= ${BUDGET.downloadBytes / 1e6} MB`, size.total <= BUDGET.downloadBytes],
  ['memory (wasm heap + JS heap)', `${(memory / 1048576).toFixed(1)} MiB`, `<= ${BUDGET.memoryBytes / 1048576} MiB`, memory <= BUDGET.memoryBytes],
  ['longest frame share of the sound rendering', `${browser.longestSoundSliceMs.toFixed(1)} ms`, '<= 50 ms', browser.longestSoundSliceMs <= 50],
];
console.log(`level 36 (START, then swipes), ${stats.frames} frames, pixel ratio ${browser.pixelRatio}, canvas ${browser.canvas.join(' x ')}`);
for (const [what, value, budget, ok] of rows) console.log(`${ok ? 'ok  ' : 'OVER'} ${what.padEnd(44)} ${value.padEnd(34)} ${budget}`);
console.log(JSON.stringify({ browser, native, nativeKind, download: size }));
process.exitCode = rows.every((r) => r[3]) ? 0 : 1;
