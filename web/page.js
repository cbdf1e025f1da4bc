// The page around the game: checks what the browser offers, takes the tab's lock on the data
// folder, mounts that folder from IndexedDB, loads the game with a progress bar, flushes saves
// back to IndexedDB as the game makes them, and pauses the game when the page is hidden.
'use strict';

(() => {
  const cover = document.getElementById('cover');
  const bar = document.querySelector('#bar div');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const DATA = '/data';
  // Frames cost fill: past this ratio a phone's sharper screen buys little and costs frames.
  const MAX_PIXEL_RATIO = 2;

  // What the tests (and the budget page) read: the game's state, and how the page is doing.
  const page = (window.gridfire = {
    phase: 'loading',
    error: null,
    flushes: 0,
    // The game's count of writes to its data folder that are in IndexedDB.
    savedThrough: 0,
    changes() {
      return Module.ccall('gridfire_web_durable_changes', 'number', [], []);
    },
    exitCode: null,
    state() {
      if (!window.Module || !Module.ccall || page.phase !== 'running') return null;
      return JSON.parse(Module.ccall('gridfire_web_state', 'string', [], []));
    },
    readFile(path) {
      try {
        return Module.FS.readFile(path);
      } catch (e) {
        return null;
      }
    },
    readDataFile(name) {
      return page.readFile(`${DATA}/${name}`);
    },
    flush,
    timings: { pageStart: performance.now() },
  });

  function fail(text) {
    page.phase = 'failed';
    page.error = text;
    cover.classList.remove('hidden');
    document.getElementById('bar').classList.add('hidden');
    message.textContent = text;
  }

  function progress(share) {
    bar.style.width = `${Math.round(Math.min(1, Math.max(0, share)) * 100)}%`;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Gridfire needs WebAssembly, which this browser does not offer. Try a current ' +
         'Chrome, Firefox or Safari.');
    return;
  }
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    fail('Gridfire draws with WebGL, which this browser has turned off or does not offer. ' +
         'Turn on hardware acceleration, or try another browser.');
    return;
  }

  const realRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', {
    get: () => Math.min(realRatio, MAX_PIXEL_RATIO),
  });

  // Saves reach IndexedDB in the frame their batch closes; a flush asked for during another
  // waits for it and then runs once.
  let flushing = false;
  let flushAgain = false;
  function flush() {
    if (!window.Module || !Module.FS || page.phase !== 'running') return;
    if (flushing) {
      flushAgain = true;
      return;
    }
    flushing = true;
    const through = page.changes();
    Module.FS.syncfs(false, (err) => {
      flushing = false;
      if (err) {
        console.error('gridfire: saving to IndexedDB failed', err);
      } else {
        page.flushes++;
        page.savedThrough = Math.max(page.savedThrough, through);
      }
      if (flushAgain) {
        flushAgain = false;
        flush();
      }
    });
  }

  function away() {
    if (page.phase !== 'running') return;
    Module.ccall('gridfire_web_hidden', null, [], []);
    flush();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') away();
    else if (page.phase === 'running') Module.ccall('gridfire_web_shown', null, [], []);
  });
  window.addEventListener('pagehide', away);

  // The menu: fullscreen where the browser offers it, and the run records for a bug report.
  const menuButton = document.getElementById('menu-button');
  const menu = document.getElementById('menu');
  menuButton.addEventListener('click', () => {
    menu.style.display = menu.style.display === 'flex' ? 'none' : 'flex';
  });
  const fullscreen = document.getElementById('fullscreen');
  if (!document.fullscreenEnabled) fullscreen.classList.add('hidden');
  fullscreen.addEventListener('click', async () => {
    menu.style.display = 'none';
    try {
      if (document.fullscreenElement) await document.exitFullscreen();
      else await document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    } catch (e) {
      console.error('gridfire: fullscreen refused', e);
    }
  });
  function download(name, label) {
    menu.style.display = 'none';
    const bytes = page.readDataFile(name);
    if (!bytes) {
      alert(`There is no ${label} yet.`);
      return;
    }
    const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = `gridfire-${name}`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
  document.getElementById('download-run').addEventListener('click',
      () => download('last-run.record', "record of this run"));
  document.getElementById('download-previous').addEventListener('click',
      () => download('previous-run.record', "previous run's record"));

  // Set by a test before the page loads: extra arguments and files for the game. A page
  // opened by a player has none.
  const launch = window.gridfireLaunch || {};

  // The download's progress: the wasm and the data file, by the sizes the build wrote down.
  const loaded = { wasm: 0, data: 0 };
  let sizes = { 'gridfire.wasm': 1, 'gridfire.data': 1 };
  function showProgress() {
    const total = sizes['gridfire.wasm'] + sizes['gridfire.data'];
    progress((loaded.wasm + loaded.data) / total);
  }

  async function fetchWithProgress(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      onBytes(length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  function viewportArguments() {
    const width = Math.max(1, Math.round(canvas.clientWidth || window.innerWidth));
    const height = Math.max(1, Math.round(canvas.clientHeight || window.innerHeight));
    return ['--set', `windowWidth=${width}`, '--set', `windowHeight=${height}`];
  }

  function start() {
    window.Module = {
      canvas,
      noInitialRun: true,
      print: (text) => {
        console.log(text);
        if (page.onPrint) page.onPrint(text);
      },
      printErr: (text) => console.warn(text),
      setStatus: (text) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (m) {
          loaded.data = Number(m[1]);
          showProgress();
        }
      },
      instantiateWasm(imports, receive) {
        fetchWithProgress('gridfire.wasm', (n) => {
          loaded.wasm = n;
          showProgress();
        })
          .then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => receive(result.instance, result.module))
          .catch((e) => fail(`The game could not load (${e.message}). Reload to try again.`));
        return {};
      },
      preRun: [() => {
        const FS = Module.FS;
        FS.mkdir(DATA);
        FS.mount(FS.filesystems.IDBFS, {}, DATA);
        for (const [path, text] of Object.entries(launch.files || {})) FS.writeFile(path, text);
        Module.addRunDependency('gridfire-data');
        FS.syncfs(true, (err) => {
          if (err) console.error('gridfire: reading the saves from IndexedDB failed', err);
          Module.removeRunDependency('gridfire-data');
        });
      }],
      onRuntimeInitialized() {
        page.timings.runtimeReady = performance.now();
        progress(1);
        cover.classList.add('hidden');
        menuButton.style.display = 'block';
        page.phase = 'running';
        const args = ['--data-dir', DATA, '--assets-dir', '/assets',
                      '--set', 'fontPath=/fonts/DejaVuSans-Bold.ttf',
                      ...viewportArguments(), ...(launch.args || [])];
        Module.callMain(args);
        // The canvas follows the page from here on, as SDL follows its CSS size.
        window.dispatchEvent(new Event('resize'));
      },
      gridfireFlush: flush,
      gridfireFirstFrame() {
        page.timings.firstFrame = performance.now();
        page.canvasSize = [canvas.width, canvas.height];
      },
      gridfireEnded(code) {
        page.exitCode = code;
        flush();
        if (code !== 0 && page.phase !== 'failed') fail('The game stopped with an error. Reload to play again.');
        else if (page.phase === 'running') page.phase = 'ended';
      },
    };
    fetch('build.json')
      .then((r) => (r.ok ? r.json() : null))
      .then((info) => {
        if (info && info.sizes) sizes = info.sizes;
      })
      .catch(() => {})
      .finally(() => {
        const script = document.createElement('script');
        script.src = 'gridfire.js';
        script.onerror = () => fail('The game could not load. Reload to try again.');
        document.body.appendChild(script);
      });
  }

  // Keep what is saved here even when the browser runs short of space.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => { page.persisted = granted; }, () => {});
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('gridfire: no offline copy', e));
  }

  // One copy of the game per browser: a second tab would write the same saves. A tab that finds
  // the game open elsewhere says so, and starts by itself once that one is closed.
  const LOCK = 'gridfire-data-folder';
  const forever = () => new Promise(() => {});
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
      if (lock) {
        start();
        return forever();
      }
      page.phase = 'refused';
      document.getElementById('bar').classList.add('hidden');
      message.textContent = 'Gridfire is already open in another tab or window. Close it there ' +
        'to play here.';
      navigator.locks.request(LOCK, () => {
        page.phase = 'loading';
        document.getElementById('bar').classList.remove('hidden');
        message.textContent = 'Loading…';
        start();
        return forever();
      });
      return undefined;
    });
  } else {
    start();
  }
})();
