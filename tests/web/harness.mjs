// What every browser test shares: the build served on loopback, Debian's chromium driven by
// playwright-core at a phone's viewport with touch, and waits on the game's own state.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/lib/web-serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');
export const siteDir = process.env.GRIDFIRE_WEB_DIR || join(root, 'build/web');

// The browser on PATH, or the one a setting names: never a download of its own.
export function chromiumPath() {
  if (process.env.GRIDFIRE_CHROMIUM) return process.env.GRIDFIRE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // next
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium or set GRIDFIRE_CHROMIUM');
}

// GRIDFIRE_PIXEL_RATIO changes the ratio (the budget page at another screen).
export const PHONE = { width: 390, height: 844, deviceScaleFactor: Number(process.env.GRIDFIRE_PIXEL_RATIO || 2) };

export async function startServer() {
  if (!existsSync(join(siteDir, 'gridfire.wasm'))) throw new Error(`no build in ${siteDir}: run scripts/web`);
  const server = await serve(siteDir, 0, '127.0.0.1');
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { server, url, close: () => new Promise((r) => server.close(r)) };
}

// A browser of its own (a fresh profile: its own IndexedDB and service workers).
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'gridfire-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    args: [
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required',
    ],
  });
  context.profile = profile;
  // A loaded machine (CI beside other builds) is slow, never stuck: generous waits for states.
  context.setDefaultTimeout(120000);
  const close = async () => {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// Waits until the page's game state satisfies `test` (a function of the state, run in the
// page), and returns that state. Fails with the last state seen when it never does.
export async function waitForState(page, test, { timeout = 120000, arg } = {}) {
  const handle = await page.waitForFunction(
    ([source, value]) => {
      const g = window.gridfire;
      if (!g) return false;
      if (g.phase === 'failed') return { failed: g.error };
      const state = g.state();
      // eslint-disable-next-line no-new-func
      return state && new Function('state', 'arg', `return (${source})(state, arg)`)(state, value)
        ? state : false;
    },
    [test.toString(), arg],
    { timeout, polling: 50 }).catch(async (e) => {
    const seen = await page.evaluate(() => window.gridfire &&
      { phase: window.gridfire.phase, error: window.gridfire.error, state: window.gridfire.state() }).catch(() => null);
    throw new Error(`${e.message}; the page was at ${JSON.stringify(seen)}`);
  });
  const value = await handle.jsonValue();
  if (value && value.failed) throw new Error(`the page failed: ${value.failed}`);
  return value;
}

export async function openGame(context, url, launch) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  if (launch) await page.addInitScript((l) => { window.gridfireLaunch = l; }, launch);
  await page.goto(url);
  page.gameErrors = errors;
  return page;
}

// Canvas reference pixels (1080 x 1920, letterboxed into the canvas) to page pixels.
export async function canvasPoint(page, x, y) {
  return page.evaluate(([rx, ry]) => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    const scale = Math.min(c.width / 1080, c.height / 1920);
    const left = c.left + (c.width - 1080 * scale) / 2;
    const top = c.top + (c.height - 1920 * scale) / 2;
    return { x: left + rx * scale, y: top + ry * scale };
  }, [x, y]);
}

// A finger's tap or swipe, as touch events through the browser's input.
export async function tap(page, point) {
  const cdp = await page.context().newCDPSession(page);
  const touch = { x: point.x, y: point.y, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [touch] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

export async function swipe(page, from, to, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...from, id: 1 }] });
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps, id: 1 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
