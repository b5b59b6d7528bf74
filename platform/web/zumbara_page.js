// The page's side of the web host (see WebPage.h): the canvas, input, visibility, the back gesture, storage,
// sharing and Web Audio. Linked into the module with --js-library.
mergeInto(LibraryManager.library, {
  $ZbPage__deps: ['$ZbAudio', '$FS', '$IDBFS'],
  $ZbPage: {
    app: 0,
    canvas: null,
    context: null,
    image: null,
    imageKey: '',
    syncing: false,
    syncAgain: false,
    syncWaiters: [],
    firstFrameAt: -1,
    syncStorage: function () {
      if (!Module['zbStorageMounted']) return;
      if (ZbPage.syncing) {
        ZbPage.syncAgain = true;
        return;
      }
      ZbPage.syncing = true;
      FS.syncfs(false, function (error) {
        ZbPage.syncing = false;
        if (error) err('Your progress cannot be kept in this browser at the moment (' + error + ')');
        if (ZbPage.syncAgain) {
          ZbPage.syncAgain = false;
          ZbPage.syncStorage();
          return;
        }
        var waiters = ZbPage.syncWaiters;
        ZbPage.syncWaiters = [];
        waiters.forEach(function (w) { w(); });
      });
    },
    // Resolves once everything written so far is in the browser's storage.
    storageIdle: function () {
      if (!ZbPage.syncing) return Promise.resolve();
      return new Promise(function (resolve) { ZbPage.syncWaiters.push(resolve); });
    },
    measure: function () {
      var root = document.documentElement;
      return [root.clientWidth || window.innerWidth, root.clientHeight || window.innerHeight,
              window.devicePixelRatio || 1];
    },
    fit: function () {
      var m = ZbPage.measure();
      Module['_zb_web_page'](ZbPage.app, m[0], m[1], m[2]);
    },
    pointer: function (phase, e) {
      Module['_zb_web_pointer'](ZbPage.app, phase, e.pointerId, e.clientX, e.clientY);
    },
    listen: function () {
      var canvas = ZbPage.canvas;
      // Every pointer event counts: the browser folds the moves of one frame into one event.
      canvas.addEventListener('pointerdown', function (e) {
        ZbAudio.unlock();
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        e.preventDefault();
        try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
        ZbPage.pointer(0, e);
      });
      canvas.addEventListener('pointermove', function (e) {
        var all = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
        if (!all.length) all = [e];
        for (var i = 0; i < all.length; i++) ZbPage.pointer(1, all[i]);
      });
      canvas.addEventListener('pointerup', function (e) {
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        ZbPage.pointer(2, e);
      });
      canvas.addEventListener('pointercancel', function (e) { ZbPage.pointer(3, e); });
      canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      window.addEventListener('keydown', function (e) {
        ZbAudio.unlock();
        if (e.repeat) return;
        if (e.key === 'Escape' || e.key === 'Backspace' || e.key === 'GoBack' || e.key === 'BrowserBack') {
          e.preventDefault();
          Module['_zb_web_back'](ZbPage.app);
        }
      });
      // The browser's back gesture stays in the page: it is the game's back key.
      history.pushState({zumbara: true}, '');
      window.addEventListener('popstate', function () {
        history.pushState({zumbara: true}, '');
        Module['_zb_web_back'](ZbPage.app);
      });
      document.addEventListener('visibilitychange', function () {
        var visible = document.visibilityState === 'visible';
        ZbAudio.pageVisible(visible);
        Module['_zb_web_visible'](ZbPage.app, visible ? 1 : 0);
      });
      // A closed tab or a page left: what was stored goes to storage first.
      window.addEventListener('pagehide', function () { Module['_zb_web_visible'](ZbPage.app, 0); });
      window.addEventListener('resize', ZbPage.fit);
    },
    tick: function (now) {
      Module['_zb_web_frame'](ZbPage.app, now);
      if (ZbPage.firstFrameAt < 0) {
        ZbPage.firstFrameAt = performance.now();
        Module['zbFirstFrameAt'] = ZbPage.firstFrameAt;
      }
      requestAnimationFrame(ZbPage.tick);
    },
    testApi: function () {
      var app = ZbPage.app;
      var text = function (name, types, args) {
        return ccall(name, 'string', ['number'].concat(types), [app].concat(args));
      };
      return {
        load: function (script, name) { return text('zb_test_load', ['string', 'string'], [script, name]); },
        step: function (count) { return Module['_zb_test_step'](app, count); },
        present: function () { Module['_zb_test_present'](app); },
        run: function (index) { return text('zb_test_run', ['number'], [index]); },
        aim: function (index, end) { return text('zb_test_aim', ['number', 'number'], [index, end]); },
        compare: function (path) { return text('zb_test_compare', ['string'], [path]); },
        place: function () { return text('zb_web_canvas_place', [], []).split(' ').map(Number); },
        setting: function (key) { return text('zb_web_setting', ['string'], [key]); },
        pointerEvents: function () { return Module['_zb_web_pointer_events'](app) >>> 0; },
        inBackground: function () { return Module['_zb_web_in_background'](app) !== 0; },
        frames: function () { return Module['_zb_web_frame_count'](app) >>> 0; },
        trace: function () {
          try { return FS.readFile('/trace.jsonl', {encoding: 'utf8'}); } catch (e) { return ''; }
        },
        writeFile: function (path, contents) { FS.writeFile(path, contents); },
        readFile: function (path) { return FS.readFile(path); },
        storageIdle: ZbPage.storageIdle,
        audio: function () { return ZbAudio.report(); },
        firstFrameAt: function () { return ZbPage.firstFrameAt; },
        // Pixels where the canvas differs from the game's frame with the banners over it (-1: none to compare).
        canvasMismatch: function () {
          var expected = Module['_zb_test_expected_canvas'](app);
          if (!expected) return -1;
          var canvas = ZbPage.canvas;
          var shown = ZbPage.context.getImageData(0, 0, canvas.width, canvas.height).data;
          var want = new Uint8Array(HEAPU8.buffer, expected, canvas.width * canvas.height * 4);
          var differing = 0;
          for (var i = 0; i < shown.length; i += 4) {
            if (shown[i] !== want[i] || shown[i + 1] !== want[i + 1] || shown[i + 2] !== want[i + 2]) differing++;
          }
          return differing;
        },
        frameFigures: function (count) {
          return text('zb_test_frame_figures', ['number'], [count]).split(' ').map(Number);
        },
      };
    },
  },

  // Web Audio: one context made at the player's first touch (browsers allow no sound before one), every
  // file decoded once, a gain per voice and a limiter on the sum.
  $ZbAudio__deps: ['$FS'],
  $ZbAudio: {
    context: null,
    master: null,
    musicBus: null,
    effectsBus: null,
    buffers: {},
    failed: {},
    music: null,  // {path, loop, paused, source, startedAt, offset, generation}
    musicVolume: 1,
    effectsVolume: 1,
    effects: {},  // id -> {path, loop, pitch, pan, gain, source, startedAt, offset, paused}
    started: [],  // what actually sounded, for the tests: {kind, path, at}
    generation: 0,
    unlock: function () {
      if (ZbAudio.context || ZbAudio.shut) return;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      var ctx = new Context();
      ZbAudio.context = ctx;
      // Voices are summed at the mix headroom; the sum is made up again and limited softly.
      var limiter = ctx.createDynamicsCompressor();
      limiter.threshold.value = -2.5;
      limiter.knee.value = 2.5;
      limiter.ratio.value = 20;
      limiter.attack.value = 0.002;
      limiter.release.value = 0.15;
      limiter.connect(ctx.destination);
      ZbAudio.master = ctx.createGain();
      ZbAudio.master.gain.value = 2;
      ZbAudio.master.connect(limiter);
      ZbAudio.musicBus = ctx.createGain();
      ZbAudio.musicBus.gain.value = ZbAudio.musicVolume;
      ZbAudio.musicBus.connect(ZbAudio.master);
      ZbAudio.effectsBus = ctx.createGain();
      ZbAudio.effectsBus.gain.value = ZbAudio.effectsVolume;
      ZbAudio.effectsBus.connect(ZbAudio.master);
      if (ctx.state === 'suspended') ctx.resume();
      if (document.visibilityState !== 'visible') ctx.suspend();
      // The music the game asked for before sound was allowed starts now.
      if (ZbAudio.music && !ZbAudio.music.paused) ZbAudio.startMusic(0);
    },
    buffer: function (path) {
      if (!ZbAudio.buffers[path]) {
        ZbAudio.buffers[path] = new Promise(function (resolve) {
          var bytes;
          try {
            bytes = FS.readFile(path);
          } catch (e) {
            if (!ZbAudio.failed[path]) err('Sound ' + path + ' cannot be read');
            ZbAudio.failed[path] = true;
            resolve(null);
            return;
          }
          var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
          ZbAudio.context.decodeAudioData(copy, resolve, function () {
            if (!ZbAudio.failed[path]) err('Sound ' + path + ' cannot be decoded');
            ZbAudio.failed[path] = true;
            resolve(null);
          });
        });
      }
      return ZbAudio.buffers[path];
    },
    startMusic: function (offset) {
      var m = ZbAudio.music;
      if (!ZbAudio.context || !m) return;
      var generation = ++ZbAudio.generation;
      m.generation = generation;
      ZbAudio.buffer(m.path).then(function (buffer) {
        if (!buffer || ZbAudio.music !== m || m.generation !== generation || m.paused) return;
        var source = ZbAudio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = m.loop;
        source.connect(ZbAudio.musicBus);
        var at = offset % buffer.duration;
        source.start(0, at);
        m.source = source;
        m.startedAt = ZbAudio.context.currentTime - at;
        m.duration = buffer.duration;
        source.onended = function () { if (m.source === source && !m.loop) m.ended = true; };
        ZbAudio.started.push({kind: 'music', path: m.path, at: performance.now()});
      });
    },
    stopSource: function (voice) {
      if (voice && voice.source) {
        try { voice.source.stop(); } catch (ignored) {}
        voice.source.disconnect();
        voice.source = null;
      }
    },
    startEffect: function (id, e, offset) {
      ZbAudio.buffer(e.path).then(function (buffer) {
        if (!buffer || ZbAudio.effects[id] !== e || e.paused) return;
        var ctx = ZbAudio.context;
        var source = ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = e.loop;
        source.playbackRate.value = e.pitch > 0 ? e.pitch : 1;
        var gain = ctx.createGain();
        gain.gain.value = e.gain;
        var last = gain;
        if (ctx.createStereoPanner && e.pan) {
          var panner = ctx.createStereoPanner();
          panner.pan.value = e.pan;
          gain.connect(panner);
          last = panner;
        }
        last.connect(ZbAudio.effectsBus);
        source.connect(gain);
        source.start(0, offset % buffer.duration);
        e.source = source;
        e.startedAt = ctx.currentTime - offset;
        e.duration = buffer.duration;
        source.onended = function () {
          if (e.source === source && !e.loop) delete ZbAudio.effects[id];
        };
        ZbAudio.started.push({kind: 'effect', path: e.path, at: performance.now()});
      });
    },
    played: function (voice) {
      if (!voice.source || !ZbAudio.context) return voice.offset || 0;
      return ZbAudio.context.currentTime - voice.startedAt;
    },
    pageVisible: function (visible) {
      var ctx = ZbAudio.context;
      if (!ctx) return;
      if (visible) ctx.resume(); else ctx.suspend();
    },
    report: function () {
      return {
        state: ZbAudio.context ? ZbAudio.context.state : 'none',
        started: ZbAudio.started.slice(),
        music: ZbAudio.music ? ZbAudio.music.path : '',
      };
    },
  },

  zb_page_metrics__deps: ['$ZbPage'],
  zb_page_metrics: function (width, height, ratio) {
    var m = ZbPage.measure();
    HEAP32[width >> 2] = m[0];
    HEAP32[height >> 2] = m[1];
    HEAPF64[ratio >> 3] = m[2];
  },

  zb_page_started__deps: ['$ZbPage', '$ZbAudio'],
  zb_page_started: function (app, test) {
    ZbPage.app = app;
    if (test) window['zbTest'] = ZbPage.testApi();
    ZbPage.listen();
    requestAnimationFrame(ZbPage.tick);
    if (Module['onStarted']) Module['onStarted']();
  },

  zb_page_canvas_size__deps: ['$ZbPage'],
  zb_page_canvas_size: function (width, height) {
    var canvas = Module['canvas'];
    ZbPage.canvas = canvas;
    canvas.width = width;
    canvas.height = height;
    ZbPage.context = canvas.getContext('2d', {alpha: false});
  },

  zb_page_canvas_place: function (x, y, width, height) {
    var style = Module['canvas'].style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  zb_page_put__deps: ['$ZbPage'],
  zb_page_put: function (rgba, width, height, x, y, w, h) {
    // One picture over the host's copy of the frame; only the rectangle is copied. Memory that grew has
    // a new buffer, so the picture is made again then.
    var key = HEAPU8.buffer.byteLength + ':' + rgba + ':' + width + 'x' + height;
    if (ZbPage.imageKey !== key) {
      ZbPage.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
      ZbPage.imageKey = key;
    }
    ZbPage.context.putImageData(ZbPage.image, 0, 0, x, y, w, h);
  },

  zb_page_sync_storage__deps: ['$ZbPage'],
  zb_page_sync_storage: function () { ZbPage.syncStorage(); },

  zb_page_share__deps: ['$FS'],
  zb_page_share: function (path, fileName) {
    var name = UTF8ToString(fileName);
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      err('The picture ' + name + ' cannot be read to share it');
      return 0;
    }
    var blob = new Blob([bytes], {type: 'image/png'});
    var download = function () {
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
    };
    var file = typeof File === 'function' ? new File([blob], name, {type: 'image/png'}) : null;
    if (file && navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file]}).catch(function (e) {
        // Without the player's touch just before it the browser refuses the sheet: the picture downloads.
        if (!e || e.name !== 'AbortError') download();
      });
    } else {
      download();
    }
    return 1;
  },

  zb_page_open_url: function (url) {
    var tab = window.open(UTF8ToString(url), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  },

  zb_page_now: function () { return performance.now(); },

  zb_audio_music__deps: ['$ZbAudio'],
  zb_audio_music: function (path, loop) {
    ZbAudio.stopSource(ZbAudio.music);
    ZbAudio.music = {path: UTF8ToString(path), loop: !!loop, paused: false, offset: 0};
    ZbAudio.startMusic(0);
  },
  zb_audio_music_stop__deps: ['$ZbAudio'],
  zb_audio_music_stop: function () {
    ZbAudio.stopSource(ZbAudio.music);
    ZbAudio.music = null;
  },
  zb_audio_music_pause__deps: ['$ZbAudio'],
  zb_audio_music_pause: function (paused) {
    var m = ZbAudio.music;
    if (!m || m.paused === !!paused) return;
    if (paused) {
      m.offset = ZbAudio.played(m);
      m.paused = true;
      m.generation = ++ZbAudio.generation;
      ZbAudio.stopSource(m);
    } else {
      m.paused = false;
      ZbAudio.startMusic(m.offset || 0);
    }
  },
  zb_audio_music_volume__deps: ['$ZbAudio'],
  zb_audio_music_volume: function (volume) {
    ZbAudio.musicVolume = volume;
    if (ZbAudio.musicBus) ZbAudio.musicBus.gain.value = volume;
  },
  zb_audio_music_playing__deps: ['$ZbAudio'],
  zb_audio_music_playing: function () {
    var m = ZbAudio.music;
    return m && !m.paused && !m.ended ? 1 : 0;
  },
  zb_audio_effect__deps: ['$ZbAudio'],
  zb_audio_effect: function (id, path, loop, pitch, pan, gain) {
    // Before the first touch an effect has nothing to sound through: it is left out, as the browser wants.
    if (!ZbAudio.context) return;
    ZbAudio.stopSource(ZbAudio.effects[id]);
    var e = {path: UTF8ToString(path), loop: !!loop, pitch: pitch, pan: pan, gain: gain, paused: false};
    ZbAudio.effects[id] = e;
    ZbAudio.startEffect(id, e, 0);
  },
  zb_audio_effect_stop__deps: ['$ZbAudio'],
  zb_audio_effect_stop: function (id) {
    ZbAudio.stopSource(ZbAudio.effects[id]);
    delete ZbAudio.effects[id];
  },
  zb_audio_effects__deps: ['$ZbAudio'],
  zb_audio_effects: function (what) {
    Object.keys(ZbAudio.effects).forEach(function (id) {
      var e = ZbAudio.effects[id];
      if (what === 0) {
        ZbAudio.stopSource(e);
        delete ZbAudio.effects[id];
      } else if (what === 1 && !e.paused) {
        e.offset = ZbAudio.played(e);
        e.paused = true;
        ZbAudio.stopSource(e);
      } else if (what === 2 && e.paused) {
        e.paused = false;
        if (e.loop || !e.duration || e.offset < e.duration) ZbAudio.startEffect(id, e, e.offset || 0);
        else delete ZbAudio.effects[id];
      }
    });
  },
  zb_audio_effects_volume__deps: ['$ZbAudio'],
  zb_audio_effects_volume: function (volume) {
    ZbAudio.effectsVolume = volume;
    if (ZbAudio.effectsBus) ZbAudio.effectsBus.gain.value = volume;
  },
  zb_audio_shutdown__deps: ['$ZbAudio'],
  zb_audio_shutdown: function () {
    ZbAudio.stopSource(ZbAudio.music);
    ZbAudio.music = null;
    Object.keys(ZbAudio.effects).forEach(function (id) { ZbAudio.stopSource(ZbAudio.effects[id]); });
    ZbAudio.effects = {};
    ZbAudio.shut = true;
    if (ZbAudio.context) ZbAudio.context.close();
    ZbAudio.context = null;
  },
});
