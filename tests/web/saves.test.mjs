// What a browser keeps: saves in IndexedDB from the frame they are made (a tab killed later
// loses nothing), one tab of the game at a time, and the whole game offline once visited.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasPoint, launchBrowser, openGame, startServer, tap, waitForState } from './harness.mjs';

let site;
before(async () => { site = await startServer(); });
after(async () => { await site.close(); });

// The toolbar's Shop, and the shop's free coin gift, in canvas reference pixels.
const SHOP = [114, 1720];
const FREE_COINS = [748, 454];
const LEVEL_ONE = { args: ['--level', '1'] };

test('a save survives a tab killed after it, and a reload opens the same progress', async () => {
  const { context, close } = await launchBrowser();
  try {
    const page = await openGame(context, site.url, LEVEL_ONE);
    const idle = await waitForState(page, (s) => s.gameState === 'Idle' && s.frame >= 30);
    // The shop's free coins: the game saves them at once.
    await tap(page, await canvasPoint(page, ...SHOP));
    await waitForState(page, (s, f) => s.frame >= f + 30, { arg: idle.frame });
    const before = await page.evaluate(() => window.gridfire.changes());
    await tap(page, await canvasPoint(page, ...FREE_COINS));
    const playing = await waitForState(page, (s, c) => s.progress.Coins > c, { arg: idle.progress.Coins });
    // In IndexedDB once the frame's saves are: no timer, no pagehide needed.
    await page.waitForFunction((n) => window.gridfire.changes() > n, before);
    const changes = await page.evaluate(() => window.gridfire.changes());
    await page.waitForFunction((n) => window.gridfire.savedThrough >= n, changes);
    // Killed, as a phone kills a tab in the background: no pagehide, no unload.
    const cdp = await context.newCDPSession(page);
    const crashed = page.waitForEvent('crash');
    cdp.send('Page.crash').catch(() => {});
    await crashed;
    await page.close().catch(() => {});

    const again = await openGame(context, site.url, LEVEL_ONE);
    const reloaded = await waitForState(again, (s) => s.gameState === 'Idle' && s.progress);
    assert.deepEqual(reloaded.progress, playing.progress);
    // And a plain reload keeps it too.
    await again.reload();
    const third = await waitForState(again, (s) => s.gameState === 'Idle' && s.progress);
    assert.deepEqual(third.progress, playing.progress);
  } finally {
    await close();
  }
});

test('a second tab of the game is refused while the first is open, and plays once it is closed', async () => {
  const { context, close } = await launchBrowser();
  try {
    const first = await openGame(context, site.url);
    await waitForState(first, (s) => s.frame >= 5);
    const second = await openGame(context, site.url);
    await second.waitForFunction(() => window.gridfire && window.gridfire.phase === 'refused');
    const text = await second.textContent('#message');
    assert.match(text, /already open in another tab/);
    assert.equal(await second.evaluate(() => typeof window.Module), 'undefined');
    // The first goes on playing.
    const f = (await waitForState(first, (s) => s.frame >= 1)).frame;
    await waitForState(first, (s, n) => s.frame > n + 10, { arg: f });
    // Once the first is closed, the second starts by itself.
    await first.close();
    await waitForState(second, (s) => s.frame >= 5);
  } finally {
    await close();
  }
});

test('the second visit plays with the network off', async () => {
  const own = await startServer();
  const { context, close } = await launchBrowser();
  try {
    const page = await openGame(context, own.url);
    await waitForState(page, (s) => s.frame >= 5);
    // The offline copy is whole once the service worker is active and controls the page.
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await page.waitForFunction(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const keys = await caches.keys();
      const cache = keys.find((k) => k.startsWith('gridfire-'));
      if (!cache) return false;
      const entries = await (await caches.open(cache)).keys();
      return entries.length >= 9;
    }, null, { polling: 100, timeout: 60000 });
    await page.close();
    // No server any more at all.
    own.server.closeAllConnections();
    await own.close();
    const offline = await openGame(context, own.url);
    const state = await waitForState(offline, (s) => s.frame >= 30);
    assert.equal(state.activeScene.length > 0, true);
  } finally {
    await close();
  }
});
