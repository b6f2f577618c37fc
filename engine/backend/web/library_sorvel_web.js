// The browser side of the web backend: Web Audio, the IndexedDB-backed writable folder, the page
// layout and opening addresses. The C++ side (engine/backend/web) calls these functions by name.
mergeInto(LibraryManager.library, {
  $SorvelAudio: {
    context: null,
    effectsBus: null,
    musicBus: null,
    effectsVolume: 1,
    musicVolume: 1,
    buffers: {},
    effects: {},
    // The track asked for: {path, loop, offset, source, startedAt, paused}.
    music: null,

    // Browsers let sound start only from a touch or key, so the context is made (or resumed)
    // on the first one; until then effects are dropped and music waits.
    unlock: function() {
      if (!SorvelAudio.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        SorvelAudio.context = new Context();
        SorvelAudio.effectsBus = SorvelAudio.context.createGain();
        SorvelAudio.effectsBus.gain.value = SorvelAudio.effectsVolume;
        SorvelAudio.effectsBus.connect(SorvelAudio.context.destination);
        SorvelAudio.musicBus = SorvelAudio.context.createGain();
        SorvelAudio.musicBus.gain.value = SorvelAudio.musicVolume;
        SorvelAudio.musicBus.connect(SorvelAudio.context.destination);
        for (var path in SorvelAudio.buffers) {
          if (SorvelAudio.buffers[path] === 'wanted') SorvelAudio.load(path);
        }
      }
      var started = function() {
        var music = SorvelAudio.music;
        if (music && !music.paused && !music.source) SorvelAudio.startMusic();
      };
      if (SorvelAudio.context.state === 'suspended') {
        SorvelAudio.context.resume().then(started, function() {});
      } else {
        started();
      }
    },
    running: function() {
      return SorvelAudio.context && SorvelAudio.context.state === 'running';
    },
    // Decodes a file of the preloaded package once; the browser decodes MP3 itself.
    load: function(path) {
      var entry = SorvelAudio.buffers[path];
      if (entry && entry !== 'wanted') return entry;
      if (!SorvelAudio.context) {
        SorvelAudio.buffers[path] = 'wanted';
        return null;
      }
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return null;
      }
      var promise = SorvelAudio.context.decodeAudioData(bytes.slice().buffer).then(
        function(buffer) { SorvelAudio.buffers[path] = buffer; return buffer; },
        function() { console.warn('WebAudio: cannot decode ' + path); return null; });
      SorvelAudio.buffers[path] = promise;
      return promise;
    },
    whenLoaded: function(path, then) {
      var entry = SorvelAudio.load(path);
      if (entry instanceof AudioBuffer) {
        then(entry);
      } else if (entry) {
        entry.then(function(buffer) { if (buffer) then(buffer); });
      }
    },
    startMusic: function() {
      var music = SorvelAudio.music;
      SorvelAudio.whenLoaded(music.path, function(buffer) {
        if (SorvelAudio.music !== music || music.paused || music.source) return;
        var source = SorvelAudio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = music.loop;
        source.connect(SorvelAudio.musicBus);
        source.onended = function() {
          if (SorvelAudio.music === music && music.source === source && !music.loop) {
            SorvelAudio.music = null;
            _sorvelWebMusicFinished();
          }
        };
        music.duration = buffer.duration;
        music.startedAt = SorvelAudio.context.currentTime - music.offset;
        music.source = source;
        source.start(0, music.offset % buffer.duration);
      });
    },
    stopSource: function(source) {
      if (!source) return;
      source.onended = null;
      try { source.stop(); } catch (e) {}
    },
  },

  sorvelWebAudioInit__deps: ['$SorvelAudio'],
  sorvelWebAudioInit: function() {
    var unlock = function() { SorvelAudio.unlock(); };
    ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
  },
  sorvelWebAudioPreload__deps: ['$SorvelAudio'],
  sorvelWebAudioPreload: function(path) {
    SorvelAudio.load(UTF8ToString(path));
  },
  sorvelWebAudioPlayEffect__deps: ['$SorvelAudio'],
  sorvelWebAudioPlayEffect: function(id, path, loop, pitch, pan, gain) {
    if (!SorvelAudio.running()) return;
    path = UTF8ToString(path);
    SorvelAudio.whenLoaded(path, function(buffer) {
      var context = SorvelAudio.context;
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.playbackRate.value = pitch > 0 ? pitch : 1;
      var level = context.createGain();
      level.gain.value = gain;
      var node = source.connect(level);
      if (context.createStereoPanner) {
        var panner = context.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        node = level.connect(panner);
      } else {
        node = level;
      }
      node.connect(SorvelAudio.effectsBus);
      source.onended = function() { delete SorvelAudio.effects[id]; };
      SorvelAudio.effects[id] = source;
      source.start();
    });
  },
  sorvelWebAudioStopEffect__deps: ['$SorvelAudio'],
  sorvelWebAudioStopEffect: function(id) {
    SorvelAudio.stopSource(SorvelAudio.effects[id]);
    delete SorvelAudio.effects[id];
  },
  sorvelWebAudioStopAllEffects__deps: ['$SorvelAudio'],
  sorvelWebAudioStopAllEffects: function() {
    for (var id in SorvelAudio.effects) SorvelAudio.stopSource(SorvelAudio.effects[id]);
    SorvelAudio.effects = {};
  },
  sorvelWebAudioSetEffectsVolume__deps: ['$SorvelAudio'],
  sorvelWebAudioSetEffectsVolume: function(volume) {
    SorvelAudio.effectsVolume = volume;
    if (SorvelAudio.effectsBus) SorvelAudio.effectsBus.gain.value = volume;
  },
  sorvelWebAudioPlayMusic__deps: ['$SorvelAudio'],
  sorvelWebAudioPlayMusic: function(path, loop) {
    if (SorvelAudio.music) SorvelAudio.stopSource(SorvelAudio.music.source);
    SorvelAudio.music = null;
    path = UTF8ToString(path);
    if (!path) return;
    SorvelAudio.music = {path: path, loop: !!loop, offset: 0, source: null, paused: false};
    if (SorvelAudio.running()) SorvelAudio.startMusic();
  },
  sorvelWebAudioStopMusic__deps: ['$SorvelAudio'],
  sorvelWebAudioStopMusic: function() {
    if (SorvelAudio.music) SorvelAudio.stopSource(SorvelAudio.music.source);
    SorvelAudio.music = null;
  },
  sorvelWebAudioPauseMusic__deps: ['$SorvelAudio'],
  sorvelWebAudioPauseMusic: function() {
    var music = SorvelAudio.music;
    if (!music || music.paused) return;
    if (music.source) {
      music.offset = SorvelAudio.context.currentTime - music.startedAt;
      if (music.duration) music.offset %= music.duration;
      SorvelAudio.stopSource(music.source);
      music.source = null;
    }
    music.paused = true;
  },
  sorvelWebAudioResumeMusic__deps: ['$SorvelAudio'],
  sorvelWebAudioResumeMusic: function() {
    var music = SorvelAudio.music;
    if (!music || !music.paused) return;
    music.paused = false;
    if (SorvelAudio.running()) SorvelAudio.startMusic();
  },
  sorvelWebAudioSetMusicVolume__deps: ['$SorvelAudio'],
  sorvelWebAudioSetMusicVolume: function(volume) {
    SorvelAudio.musicVolume = volume;
    if (SorvelAudio.musicBus) SorvelAudio.musicBus.gain.value = volume;
  },
  sorvelWebAudioShutdown__deps: ['$SorvelAudio', 'sorvelWebAudioStopAllEffects',
    'sorvelWebAudioStopMusic'],
  sorvelWebAudioShutdown: function() {
    _sorvelWebAudioStopAllEffects();
    _sorvelWebAudioStopMusic();
  },

  // The writable folder is an IndexedDB file system. Syncs never overlap: one asked for while
  // another runs follows it.
  $SorvelStorage: {
    syncing: false,
    again: false,
    sync: function() {
      if (SorvelStorage.syncing) {
        SorvelStorage.again = true;
        return;
      }
      SorvelStorage.syncing = true;
      FS.syncfs(false, function(error) {
        SorvelStorage.syncing = false;
        if (error) _sorvelWebStorageRefused();
        if (SorvelStorage.again) {
          SorvelStorage.again = false;
          SorvelStorage.sync();
        }
      });
    },
  },
  sorvelWebStorageMount__deps: ['$SorvelStorage', '$IDBFS'],
  sorvelWebStorageMount: function(folder, done) {
    folder = UTF8ToString(folder);
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      {{{ makeDynCall('vi', 'done') }}}(0);
      return;
    }
    FS.syncfs(true, function(error) {
      {{{ makeDynCall('vi', 'done') }}}(error ? 0 : 1);
    });
  },
  sorvelWebStorageSync__deps: ['$SorvelStorage'],
  sorvelWebStorageSync: function() {
    SorvelStorage.sync();
  },

  // Only web and mail addresses leave the game, in a new tab that cannot reach back to it.
  sorvelWebOpenURL: function(url) {
    url = UTF8ToString(url);
    if (!/^(https?:|mailto:)/i.test(url)) return 0;
    window.open(url, '_blank', 'noopener,noreferrer');
    return 1;
  },

  // The browser's languages, most wanted first ("de-DE,en"), for the first start's choice.
  sorvelWebLanguages: function(out, size) {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
        : [navigator.language || ''];
    stringToUTF8(list.join(','), out, size);
  },

  // The largest 9:16 box that fits the window, in CSS pixels, centred by the page's style.
  sorvelWebFitCanvas: function(selector, widthOut, heightOut) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var width = window.innerWidth, height = window.innerHeight;
    if (width * 16 > height * 9) {
      width = height * 9 / 16;
    } else {
      height = width * 16 / 9;
    }
    var ratio = window.devicePixelRatio || 1;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.width = Math.max(1, Math.round(width * ratio));
    canvas.height = Math.max(1, Math.round(height * ratio));
    HEAP32[widthOut >> 2] = canvas.width;
    HEAP32[heightOut >> 2] = canvas.height;
  },
  sorvelWebCanvasScale: function(selector) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var box = canvas.getBoundingClientRect();
    return box.width > 0 ? canvas.width / box.width : 1;
  },

  // The page's own hooks (index.html): the game is drawn, the game has ended.
  sorvelWebNotifyPage: function(what) {
    what = UTF8ToString(what);
    if (Module['onSorvelEvent']) Module['onSorvelEvent'](what);
  },
});
