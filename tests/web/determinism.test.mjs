// The browser plays the same game as the desktop: a scripted level ends in the native headless
// run's state, and a run recorded in the browser replays natively to the state it ended in.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { canvasPoint, launchBrowser, openGame, root, startServer, swipe, tap, waitForState } from './harness.mjs';

const NATIVE = process.env.GRIDFIRE_NATIVE || join(root, 'build/release/gridfire');
let site;
let scratch;
before(async () => {
  site = await startServer();
  scratch = mkdtempSync(join(tmpdir(), 'gridfire-web-test-'));
});
after(async () => {
  await site.close();
  rmSync(scratch, { recursive: true, force: true });
});

function native(args) {
  execFileSync(NATIVE, args, { stdio: ['ignore', 'ignore', 'pipe'] });
}

// Plays in the page until the run ends on its own, and returns the state file it wrote.
async function playToTheEnd(page) {
  await page.waitForFunction(() => window.gridfire.exitCode !== null, null, { timeout: 240000, polling: 100 });
  assert.equal(await page.evaluate(() => window.gridfire.exitCode), 0);
  const text = await page.evaluate(() => new TextDecoder().decode(window.gridfire.readFile('/state.json')));
  return JSON.parse(text);
}

const SCRIPT = [
  't2 click 540 1470', 't4 swipe Right', 't5 swipe Left', 't6.5 swipe Left', 't8 swipe Right',
  't10 swipe Up', 't12 swipe Down', 't14 drag 300 1500 800 1500',
].join('\n') + '\n';

test('a scripted level ends in the state of the native headless run', async () => {
  const args = ['--level', '1', '--seed', '11', '--frames', '960'];
  const scriptFile = join(scratch, 'script.txt');
  writeFileSync(scriptFile, SCRIPT);
  const stateFile = join(scratch, 'native.json');
  native(['--headless', ...args, '--input', scriptFile, '--data-dir', join(scratch, 'native-data'),
          '--state-json', stateFile]);
  const expected = JSON.parse(readFileSync(stateFile, 'utf8'));

  const { context, close } = await launchBrowser();
  try {
    const page = await openGame(context, site.url, {
      args: [...args, '--fixed-step', '--input', '/script.txt', '--state-json', '/state.json'],
      files: { '/script.txt': SCRIPT },
    });
    const state = await playToTheEnd(page);
    assert.ok(expected.progress.Score > 0, 'the script should score');
    assert.deepEqual(state, expected);
  } finally {
    await close();
  }
});

test('a run recorded in the browser replays natively to the same state', async () => {
  const { context, close } = await launchBrowser();
  try {
    const page = await openGame(context, site.url, {
      args: ['--level', '1', '--seed', '5', '--frames', '900', '--state-json', '/state.json'],
    });
    await waitForState(page, (s) => s.gameState === 'Idle' && s.frame >= 20);
    await tap(page, await canvasPoint(page, 540, 1470));
    await waitForState(page, (s) => s.gameState === 'Game');
    for (const dx of [350, -350, -350, 350]) {
      const at = await waitForState(page, (s) => s.frame >= 1);
      await swipe(page, await canvasPoint(page, 540, 1300), await canvasPoint(page, 540 + dx, 1300));
      await waitForState(page, (s, f) => s.frame >= f + 40, { arg: at.frame });
    }
    const state = await playToTheEnd(page);
    const record = await page.evaluate(() => new TextDecoder().decode(window.gridfire.readDataFile('last-run.record')));
    assert.match(record, /^# A run of gridfire/);
    const recordFile = join(scratch, 'browser.record');
    writeFileSync(recordFile, record);
    const replayed = join(scratch, 'replayed.json');
    native(['--headless', '--input', recordFile, '--state-json', replayed]);
    assert.deepEqual(JSON.parse(readFileSync(replayed, 'utf8')), state);
  } finally {
    await close();
  }
});
