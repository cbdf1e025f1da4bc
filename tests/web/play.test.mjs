// The game in a phone's browser: it loads and runs, the tutorial answers taps and swipes, the
// sound plays once a finger has touched the page, and a hidden tab pauses the play.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasPoint, launchBrowser, openGame, startServer, swipe, tap, waitForState } from './harness.mjs';

let site;
before(async () => { site = await startServer(); });
after(async () => { await site.close(); });

// START on the menu, in canvas reference pixels.
const START = [540, 1470];

test('the page loads, frames advance and a first launch opens the tutorial', async () => {
  const { context, close } = await launchBrowser();
  try {
    const page = await openGame(context, site.url);
    const first = await waitForState(page, (s) => s.frame >= 1);
    const later = await waitForState(page, (s, f) => s.frame >= f + 30, { arg: first.frame });
    assert.equal(later.activeScene, '03_Tutorial');
    assert.equal(later.tutorial, true);
    // The canvas fills the phone's viewport at its pixel ratio.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
    });
    assert.equal(canvas.cssW, 390);
    assert.equal(canvas.cssH, 844);
    assert.equal(canvas.w, 780);
    assert.equal(canvas.h, 1688);
    assert.deepEqual(page.gameErrors.filter((e) => !/favicon|404/.test(e)), []);
  } finally {
    await close();
  }
});

test("the tutorial's NEXT and a swipe move the piece", async () => {
  const { context, close } = await launchBrowser();
  try {
    const page = await openGame(context, site.url);
    const start = await waitForState(page, (s) => s.frame >= 10 && s.piece);
    // NEXT (whatever button the tutorial shows) through the opening sentences until the drill.
    let state = start;
    for (let i = 0; i < 30; i++) {
      state = await waitForState(page, (s, f) => s.frame > f && (s.tutorialDrillStep >= 0 || s.tutorialButton),
        { arg: state.frame });
      if (state.tutorialDrillStep >= 0) break;
      await tap(page, await canvasPoint(page, state.tutorialButton.x, state.tutorialButton.y));
      state = await waitForState(page, (s, f) => s.frame >= f + 20, { arg: state.frame });
    }
    assert.ok(state.tutorialDrillStep >= 0, 'the drill never began');
    // A finger's swipe across the field slides the piece along the ground.
    const from = await canvasPoint(page, 540, 1200);
    for (const dx of [400, -400]) {
      const to = await canvasPoint(page, 540 + dx, 1200);
      await swipe(page, from, to);
      const moved = await waitForState(page, (s, x) => Math.abs(s.piece.x - x) > 0.5,
        { arg: start.piece.x, timeout: 5000 }).catch(() => null);
      if (moved) return;
    }
    assert.fail('no swipe moved the piece');
  } finally {
    await close();
  }
});

test('sound plays once a finger touches the page', async () => {
  const { context, close } = await launchBrowser();
  try {
    // Listens to what SDL's audio writes into the page's audio graph.
    await context.addInitScript(() => {
      window.gridfireSound = { blocks: 0, loudest: 0 };
      const make = AudioContext.prototype.createScriptProcessor;
      const native = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
      AudioContext.prototype.createScriptProcessor = function (...args) {
        const node = make.apply(this, args);
        let handler = null;
        Object.defineProperty(node, 'onaudioprocess', {
          get: () => handler,
          set: (h) => {
            handler = h;
            native.set.call(node, (event) => {
              h(event);
              const data = event.outputBuffer.getChannelData(0);
              let peak = 0;
              for (let i = 0; i < data.length; i++) peak = Math.max(peak, Math.abs(data[i]));
              window.gridfireSound.blocks++;
              window.gridfireSound.loudest = Math.max(window.gridfireSound.loudest, peak);
            });
          },
        });
        return node;
      };
    });
    const page = await openGame(context, site.url, { args: ['--level', '1'] });
    await waitForState(page, (s) => s.gameState === 'Idle' && s.frame >= 30);
    // START: the first touch unlocks the sound, and the play has music and shots.
    await tap(page, await canvasPoint(page, ...START));
    await waitForState(page, (s) => s.gameState === 'Game');
    await page.waitForFunction(() => window.gridfireSound.loudest > 0.01, null, { timeout: 60000 });
    const sound = await page.evaluate(() => window.gridfireSound);
    assert.ok(sound.blocks > 0);
    // The sound bank came in slices, none holding up a frame for long.
    const slice = await page.evaluate(() => Module.ccall('gridfire_web_longest_sound_slice', 'number', [], []));
    assert.ok(slice > 0, 'the sounds were not rendered in slices');
  } finally {
    await close();
  }
});

test('a hidden tab pauses the play', async () => {
  const { context, close } = await launchBrowser();
  try {
    const page = await openGame(context, site.url, { args: ['--level', '1'] });
    await waitForState(page, (s) => s.gameState === 'Idle' && s.frame >= 30);
    await tap(page, await canvasPoint(page, ...START));
    await waitForState(page, (s) => s.gameState === 'Game' && s.paused === false);
    // As the browser does when the tab goes to the background.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const paused = await waitForState(page, (s) => s.paused === true);
    assert.equal(paused.gameState, 'Game');
    // Back in front it stays paused until the player resumes.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      Object.defineProperty(document, 'hidden', { value: false, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const back = await waitForState(page, (s, f) => s.frame >= f + 30, { arg: paused.frame });
    assert.equal(back.paused, true);
  } finally {
    await close();
  }
});

test('a browser without WebAssembly or WebGL is told so', async () => {
  const { context, close } = await launchBrowser();
  try {
    const cases = [
      [() => { delete window.WebAssembly; }, /needs WebAssembly/],
      [() => {
        const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
        };
      }, /draws with WebGL/],
    ];
    for (const [take, message] of cases) {
      const page = await context.newPage();
      await page.addInitScript(take);
      await page.goto(site.url);
      await page.waitForFunction(() => window.gridfire && window.gridfire.phase === 'failed');
      assert.match(await page.textContent('#message'), message);
      await page.close();
    }
  } finally {
    await close();
  }
});
