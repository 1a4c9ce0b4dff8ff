// The page around the web host: sizes the canvas at the device's pixel ratio, shows the loading bar
// while the code and the one data file arrive, mounts the persistent settings folder, feeds touches,
// mouse, keys and visibility to the game, and runs its animation loop. Also the script entry for
// tests: window.velmora.runScript(text) replays a walkthrough script and returns the trace.
//
// Query: ?device=WxH forces a device size (else the page's size in device pixels decides it),
// ?hold launches the game but keeps its clock still until a script runs or play() is called,
// ?analytics=URL sends the analytics hits to a server on this machine (127.0.0.1 / localhost only).
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var statusText = loading.querySelector('.status');
  var message = document.getElementById('message');
  var logLines = [];
  var api = {
    log: logLines,
    scenes: [],           // { name, ms } as each scene starts running, ms since the page began
    titleFrameMs: null,   // when the first frame of the title was drawn
    startedMs: null,      // when the game was launched
    drawsPixels: false,
    storage: 'pending',   // 'persistent', or 'session' when the browser refused IndexedDB
    persisted: 0,         // copies of the settings folder into IndexedDB finished
    persisting: false,
    framesPlayed: 0,      // live frames
    contextRestores: 0,   // WebGL contexts lost and given back
    ready: null
  };
  window.velmora = api;

  function showMessage(title, text) {
    loading.hidden = true;
    canvas.style.display = 'none';
    message.innerHTML = '';
    var strong = document.createElement('strong');
    strong.textContent = title;
    message.appendChild(strong);
    message.appendChild(document.createTextNode(text));
    message.hidden = false;
  }

  function log(line) {
    logLines.push(line);
    console.log(line);
  }

  // Device size -----------------------------------------------------------------------------
  function parseDevice(text) {
    var m = /^(\d{1,5})x(\d{1,5})$/.exec(text || '');
    if (!m) return null;
    var w = +m[1], h = +m[2];
    return w >= 1 && h >= 1 && w <= 16384 && h <= 16384 ? { width: w, height: h } : null;
  }
  var forced = parseDevice(params.get('device'));
  var ratio = window.devicePixelRatio || 1;
  var device = forced || {
    width: Math.max(1, Math.round(window.innerWidth * ratio)),
    height: Math.max(1, Math.round(window.innerHeight * ratio))
  };
  api.device = device;

  // The canvas keeps the device's shape and fills as much of the window as it can.
  function layout() {
    var scale = Math.min(window.innerWidth / device.width, window.innerHeight / device.height);
    var w = device.width * scale, h = device.height * scale;
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = (window.innerWidth - w) / 2 + 'px';
    canvas.style.top = (window.innerHeight - h) / 2 + 'px';
  }
  window.addEventListener('resize', layout);
  layout();

  // WebGL ------------------------------------------------------------------------------------
  function hasWebGl() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGl()) {
    showMessage('This browser cannot show the game.',
                'The game draws with WebGL, which is switched off or missing here. ' +
                'Try another browser, or switch on hardware acceleration in this one.');
    api.ready = Promise.reject(new Error('no WebGL'));
    api.ready.catch(function () {});
    return;
  }

  // Analytics only to this machine: a page address must not send hits elsewhere.
  function loopbackUrl(text) {
    if (!text) return '';
    try {
      var u = new URL(text);
      var local = u.hostname === '127.0.0.1' || u.hostname === 'localhost' || u.hostname === '[::1]';
      return (u.protocol === 'http:' && local) ? text : '';
    } catch (e) {
      return '';
    }
  }

  // The module ---------------------------------------------------------------------------------
  var resolveReady, rejectReady;
  api.ready = new Promise(function (resolve, reject) { resolveReady = resolve; rejectReady = reject; });
  var hold = params.has('hold');
  var running = false;
  var lastFrame = null;
  var persisting = false, persistAgain = false;

  function progress(fraction, text) {
    fill.style.width = Math.round(fraction * 100) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(fraction * 100)));
    if (text) statusText.textContent = text;
  }

  var Module = window.Module = {
    canvas: canvas,
    print: log,
    printErr: log,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m && +m[2] > 0) progress(+m[1] / +m[2], 'Loading pictures and sounds…');
    },
    preRun: [function () {
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      Module.addRunDependency('velmora-settings');
      FS.syncfs(true, function (error) {
        if (error) {
          api.storage = 'session';
          log('settings: the browser refused its storage (' + error + '); values are kept for this visit only');
        } else {
          api.storage = 'persistent';
        }
        Module.removeRunDependency('velmora-settings');
      });
    }],
    onRuntimeInitialized: function () {
      progress(1, 'Starting…');
      var language = (navigator.language || 'en').split(/[-_]/)[0];
      api.startedMs = performance.now();
      var drawn = Module.ccall('velmora_start', 'number', ['number', 'number', 'string', 'string'],
                               [device.width, device.height, language, loopbackUrl(params.get('analytics'))]);
      api.drawsPixels = drawn === 1;
      loading.hidden = true;
      layout();
      if (!hold) play();
      resolveReady(api);
    },
    onAbort: function (what) {
      showMessage('The game stopped.', String(what));
      rejectReady(new Error(String(what)));
    }
  };

  Module.velmoraLog = function (text) { Module.ccall('velmora_log', null, ['string'], [text]); };
  Module.velmoraScene = function (name) {
    api.scenes.push({ name: name, ms: performance.now() });
  };
  // The settings file was written: copy the folder to IndexedDB (one copy at a time).
  Module.velmoraPersist = function () {
    if (api.storage !== 'persistent') return;
    if (persisting) { persistAgain = true; return; }
    persisting = api.persisting = true;
    FS.syncfs(false, function (error) {
      persisting = api.persisting = false;
      ++api.persisted;
      if (error) {
        api.storage = 'session';
        log('settings: the browser refused to store them (' + error + '); values are kept for this visit only');
        return;
      }
      if (persistAgain) { persistAgain = false; Module.velmoraPersist(); }
    });
  };

  // Live play ----------------------------------------------------------------------------------
  function step(now) {
    if (!running) return;
    var dt = lastFrame === null ? 1 / 60 : Math.min((now - lastFrame) / 1000, 0.1);
    lastFrame = now;
    Module._velmora_frame(dt);
    ++api.framesPlayed;
    if (api.titleFrameMs === null && api.scenes.length && api.scenes[api.scenes.length - 1].name === 'HelloWorld')
      api.titleFrameMs = performance.now();
    requestAnimationFrame(step);
  }
  function play() {
    if (running) return;
    running = true;
    lastFrame = null;
    requestAnimationFrame(step);
  }
  api.play = play;

  // Input: each pointer (finger or mouse) gets the lowest free finger number, as on a phone.
  var fingers = {};
  function fingerFor(pointerId) {
    if (pointerId in fingers) return fingers[pointerId];
    var used = Object.keys(fingers).map(function (k) { return fingers[k]; });
    var n = 0;
    while (used.indexOf(n) >= 0) ++n;
    fingers[pointerId] = n;
    return n;
  }
  function devicePoint(e) {
    var r = canvas.getBoundingClientRect();
    return { x: (e.clientX - r.left) * device.width / r.width, y: (e.clientY - r.top) * device.height / r.height };
  }
  function pointer(phase) {
    return function (e) {
      if (!running && !hold) return;
      if (phase === 0) {
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        canvas.setPointerCapture(e.pointerId);
      } else if (!(e.pointerId in fingers)) {
        return; // a mouse moving with no button down
      }
      e.preventDefault();
      var p = devicePoint(e);
      Module._velmora_touch(phase, fingerFor(e.pointerId), p.x, p.y);
      if (phase >= 2) delete fingers[e.pointerId];
    };
  }
  canvas.addEventListener('pointerdown', pointer(0));
  canvas.addEventListener('pointermove', pointer(1));
  canvas.addEventListener('pointerup', pointer(2));
  canvas.addEventListener('pointercancel', pointer(3));
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('keydown', function (e) {
    if (e.key !== 'Escape' && e.key !== 'Backspace') return;
    e.preventDefault(); // Backspace would leave the page
    if (Module._velmora_back) Module._velmora_back();
  });
  document.addEventListener('visibilitychange', function () {
    if (Module._velmora_visible) Module._velmora_visible(document.hidden ? 0 : 1);
    if (!document.hidden) lastFrame = null;
  });
  // A lost WebGL context (the GPU was reset, the browser reclaimed it): stop drawing until the new
  // one arrives, then the game rebuilds what it drew with.
  var playingWhenLost = false;
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault(); // tells the browser that we want the context back
    playingWhenLost = running;
    running = false;
  });
  canvas.addEventListener('webglcontextrestored', function () {
    Module._velmora_context_restored();
    ++api.contextRestores;
    if (playingWhenLost) play();
  });

  // Script entry -------------------------------------------------------------------------------
  api.trace = function () { return FS.readFile('/velmora/trace.txt', { encoding: 'utf8' }); };
  api.runScript = function (text) {
    var exit = Module.ccall('velmora_run_script', 'number', ['string'], [text]);
    return { exit: exit, trace: api.trace() };
  };
  // A screenshot the script saved, as base64 PNG (null when there is none).
  api.screenshot = function (name) {
    try {
      var bytes = FS.readFile('/velmora/screenshots/' + name);
      var s = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    } catch (e) {
      return null;
    }
  };
  api.settingsFile = function () {
    try { return FS.readFile('/data/settings.json', { encoding: 'utf8' }); } catch (e) { return null; }
  };

  // Code and data: the data file's loader first, so its download shows in the bar.
  progress(0, 'Loading…');
  function load(src, then) {
    var s = document.createElement('script');
    s.src = src;
    s.async = false;
    s.onload = then || null;
    s.onerror = function () {
      showMessage('The game could not be loaded.', 'A file of the game (' + src + ') did not arrive. Reload to try again.');
      rejectReady(new Error('cannot load ' + src));
    };
    document.body.appendChild(s);
  }
  load('velmora-data.js');
  load('velmora.js');
})();
