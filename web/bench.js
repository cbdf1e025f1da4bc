// The budget page (bench.html): plays the busiest shipped level with a fixed script at the
// screen's pixel ratio and shows what it cost: frame rate, the game's median frame, the first
// frame's time, the download and the memory. bench/web/run.mjs runs it beside the native build.
'use strict';

(() => {
  const LEVEL = 36; // the last of the third group: a full field of fast waves
  // From START until just before the scripted player loses: about ten seconds of full play.
  const FRAMES = 720;
  const SCRIPT = ['t1.5 click 540 1470'];
  for (let t = 3; t < FRAMES / 60; t += 0.75) SCRIPT.push(`t${t} swipe ${Math.floor(t / 0.75) % 2 ? 'Left' : 'Right'}`);
  const args = ['--level', String(LEVEL), '--seed', '1', '--fixed-step', '--frames', String(FRAMES),
                '--input', '/bench-script.txt', '--stats'];
  window.gridfireLaunch = { args, files: { '/bench-script.txt': SCRIPT.join('\n') + '\n' } };
  window.gridfireBench = { args, script: SCRIPT.join('\n') + '\n', done: false };

  function show(result) {
    const box = document.createElement('pre');
    box.id = 'bench-result';
    box.style.cssText = 'position:fixed;left:8px;top:8px;right:8px;margin:0;padding:10px;' +
      'background:rgba(0,0,0,.8);color:#fff;font:13px/1.4 monospace;white-space:pre-wrap;z-index:9';
    box.textContent = JSON.stringify(result, null, 2);
    document.body.appendChild(box);
  }

  const wait = setInterval(() => {
    const g = window.gridfire;
    if (!g) return;
    if (!g.onPrint) {
      g.onPrint = (text) => {
        if (text.startsWith('{') && text.includes('"frames"')) window.gridfireBench.stats = JSON.parse(text);
      };
    }
    if (g.exitCode === null || !window.gridfireBench.stats) return;
    clearInterval(wait);
    const bench = window.gridfireBench;
    const entries = performance.getEntriesByType('resource');
    bench.result = {
      pixelRatio: window.devicePixelRatio,
      canvas: g.canvasSize,
      firstFrameMs: g.timings.firstFrame,
      stats: bench.stats,
      wasmHeapBytes: Module.HEAP8 ? Module.HEAP8.length : null,
      jsHeapBytes: performance.memory ? performance.memory.usedJSHeapSize : null,
      transferredBytes: entries.reduce((sum, e) => sum + (e.transferSize || 0), 0),
      longestSoundSliceMs: Module.ccall('gridfire_web_longest_sound_slice', 'number', [], []),
      effectsReadyMs: Module.ccall('gridfire_web_effects_ready_ms', 'number', [], []),
    };
    bench.done = true;
    show(bench.result);
  }, 100);
})();
