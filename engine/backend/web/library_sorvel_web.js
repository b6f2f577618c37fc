// The browser side of the web backend: Web Audio, the IndexedDB-backed writable folder, the page
// layout, the pointer and opening addresses. The C++ side (engine/backend/web) calls these
// functions by name.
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

  // The writable folder is kept in IndexedDB the way Emscripten's IDBFS keeps it (one record a
  // file or folder, keyed by its path), but loaded and written back record by record here, so
  // that what is stored is never lost to what this page could not read:
  // - a record that cannot be read (a failed read, or a shape this build does not know) is
  //   kept as it is: never loaded, never written over, never removed;
  // - after a failed load nothing is written back: the game plays on in memory, the page says
  //   so once, and the load is tried again after 5 s, then less and less often (up to a
  //   minute apart); a file the game wrote in memory meanwhile leaves its stored record as it
  //   is.
  // - one page at a time keeps the folder (a lock of the browser's); another page of the game
  //   plays on in memory, says so once, and loads once the first is closed.
  // Write-backs never overlap: one asked for while another runs follows it.
  $SorvelStorage__deps: ['$IDBFS', '$FS'],
  $SorvelStorage: {
    mount: null,
    loaded: false,
    kept: {},
    syncing: false,
    again: false,
    retrySeconds: 5,
    noteShown: false,

    keep: function(path, why) {
      if (SorvelStorage.kept[path]) return;
      SorvelStorage.kept[path] = true;
      console.warn('WebStorage: keeping the stored ' + path + ' as it is: ' + why);
    },
    isFile: function(path) {
      try {
        return FS.isFile(FS.stat(path).mode);
      } catch (e) {
        return false;
      }
    },
    // Loads every stored record it can into the folder; done(false) when the records could not
    // even be listed.
    load: function(done) {
      IDBFS.getRemoteSet(SorvelStorage.mount, function(error, remote) {
        if (error) return done(false);
        var paths = Object.keys(remote.entries).sort();
        var store;
        try {
          store = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readonly')
            .objectStore(IDBFS.DB_STORE_NAME);
        } catch (e) {
          return done(false);
        }
        // Every read is asked for at once, in the one transaction; the answers are put into
        // the folder in path order, so a folder is made before the files in it.
        var answers = new Array(paths.length);
        var left = paths.length;
        var place = function() {
          paths.forEach(function(path, index) {
            var entry = answers[index];
            if (entry === null || entry === undefined) return;
            var usable = entry.timestamp instanceof Date && typeof entry.mode === 'number' &&
              (FS.isDir(entry.mode) || (FS.isFile(entry.mode) && ArrayBuffer.isView(entry.contents)));
            if (!usable) return SorvelStorage.keep(path, 'this build does not know its form');
            IDBFS.storeLocalEntry(path, entry, function(error) {
              if (error) SorvelStorage.keep(path, 'it cannot be written into the folder');
            });
          });
          done(true);
        };
        if (!left) return done(true);
        var answer = function(index, entry) {
          answers[index] = entry;
          if (--left === 0) place();
        };
        paths.forEach(function(path, index) {
          if (SorvelStorage.isFile(path)) {
            SorvelStorage.keep(path, 'the game wrote it while the stored files could not be read');
            return answer(index, null);
          }
          var request;
          try {
            request = store.get(path);
          } catch (e) {
            SorvelStorage.keep(path, 'it cannot be read');
            return answer(index, null);
          }
          request.onsuccess = function() { answer(index, request.result); };
          request.onerror = function(event) {
            if (event && event.preventDefault) event.preventDefault();
            SorvelStorage.keep(path, 'it cannot be read');
            answer(index, null);
          };
        });
      });
    },
    // Says once, at the top of the page, why nothing is being kept.
    tell: function(text) {
      if (SorvelStorage.noteShown || typeof document === 'undefined') return;
      SorvelStorage.noteShown = true;
      var note = document.createElement('div');
      note.id = 'storage-note';
      note.setAttribute('role', 'status');
      note.textContent = text;
      note.style.cssText = 'position:fixed;left:0;right:0;top:0;padding:8px;text-align:center;' +
        'font:14px sans-serif;color:#fff;background:rgba(0,0,0,0.8);z-index:10;' +
        'pointer-events:none';
      document.body.appendChild(note);
      setTimeout(function() { note.remove(); }, 10000);
    },
    failed: function() {
      SorvelStorage.tell('Your saved games could not be read. You can play on; nothing is ' +
        'saved until they can be read again.');
      if (SorvelStorage.mount) setTimeout(SorvelStorage.retry, SorvelStorage.retrySeconds * 1000);
    },
    // One page at a time keeps the folder: two would each write back their own copy and
    // delete what the other saved. then(true) once this page holds the browser's lock on it
    // (waiting a moment for a page being reloaded to let go), then(false) when another page
    // holds it; a browser without locks keeps no one out.
    lockName: 'sorvel-saves',
    claim: function(then) {
      if (typeof navigator === 'undefined' || !navigator.locks || !window.AbortController) {
        return then(true);
      }
      var waiting = new AbortController();
      var timer = setTimeout(function() { waiting.abort(); }, 1500);
      navigator.locks.request(SorvelStorage.lockName, { signal: waiting.signal }, function() {
        clearTimeout(timer);
        then(true);
        return new Promise(function() {});  // held for the life of the page
      }).catch(function(error) {
        then(!(error && error.name === 'AbortError'));
      });
    },
    // Another page holds the folder: play on in memory and load once it is let go.
    heldElsewhere: function() {
      SorvelStorage.tell('Sorvel is open in another tab or window. You can play on here; ' +
        'nothing is saved until that one is closed.');
      navigator.locks.request(SorvelStorage.lockName, function() {
        SorvelStorage.retry();
        return new Promise(function() {});
      }).catch(function() {});
    },
    retry: function() {
      SorvelStorage.load(function(ok) {
        if (!ok) {
          // A browser that never keeps anything (a private window) is asked less and less often.
          SorvelStorage.retrySeconds = Math.min(SorvelStorage.retrySeconds * 2, 60);
          setTimeout(SorvelStorage.retry, SorvelStorage.retrySeconds * 1000);
          return;
        }
        SorvelStorage.loaded = true;
        SorvelStorage.sync();
      });
    },
    // Writes the folder back: new and changed files are put, records of removed files deleted,
    // kept records left alone.
    writeBack: function(local, remote, finished) {
      var transaction, failure = null;
      try {
        transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return finished(e);
      }
      transaction.oncomplete = function() { finished(failure); };
      transaction.onabort = function() {
        finished(failure || transaction.error || new Error('the write-back was aborted'));
      };
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      try {
        Object.keys(local.entries).sort().forEach(function(path) {
          if (SorvelStorage.kept[path]) return;
          var stored = remote.entries[path];
          if (stored && stored.timestamp.getTime() === local.entries[path].timestamp.getTime()) return;
          IDBFS.loadLocalEntry(path, function(error, entry) {
            if (error) {
              failure = error;
              return;
            }
            store.put(entry, path);
          });
        });
        Object.keys(remote.entries).sort().reverse().forEach(function(path) {
          if (!SorvelStorage.kept[path] && !local.entries[path]) store.delete(path);
        });
      } catch (e) {
        failure = e;
        transaction.abort();
      }
    },
    sync: function() {
      // Until the stored records are loaded, writing back would delete the ones not in memory.
      if (!SorvelStorage.loaded) return;
      if (SorvelStorage.syncing) {
        SorvelStorage.again = true;
        return;
      }
      SorvelStorage.syncing = true;
      var finished = function(error) {
        SorvelStorage.syncing = false;
        if (error) _sorvelWebStorageRefused();
        if (SorvelStorage.again) {
          SorvelStorage.again = false;
          SorvelStorage.sync();
        }
      };
      IDBFS.getLocalSet(SorvelStorage.mount, function(error, local) {
        if (error) return finished(error);
        IDBFS.getRemoteSet(SorvelStorage.mount, function(error, remote) {
          if (error) return finished(error);
          SorvelStorage.writeBack(local, remote, finished);
        });
      });
    },
  },
  sorvelWebStorageMount__deps: ['$SorvelStorage', '$IDBFS'],
  sorvelWebStorageMount: function(folder, done) {
    folder = UTF8ToString(folder);
    try {
      FS.mkdirTree(folder);
      SorvelStorage.mount = FS.mount(IDBFS, {}, folder).mount;
    } catch (e) {
      SorvelStorage.failed();
      {{{ makeDynCall('vi', 'done') }}}(0);
      return;
    }
    SorvelStorage.claim(function(mine) {
      if (!mine) {
        SorvelStorage.heldElsewhere();
        {{{ makeDynCall('vi', 'done') }}}(2);
        return;
      }
      SorvelStorage.load(function(ok) {
        SorvelStorage.loaded = ok;
        if (!ok) SorvelStorage.failed();
        {{{ makeDynCall('vi', 'done') }}}(ok ? 1 : 0);
      });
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

  // The canvas fills the window at the screen's pixel density; the view fits the design into
  // it, and the screens' backgrounds fill what lies beside the design.
  sorvelWebFitCanvas: function(selector, widthOut, heightOut) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var width = window.innerWidth, height = window.innerHeight;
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

  // Mouse, touch and pen take one path, Pointer Events. The first pointer pressed on the canvas
  // plays until it lifts (the canvas captures it, so its release counts wherever it happens);
  // other fingers meanwhile are ignored, and only the main mouse button presses. Each event
  // goes to the game with the canvas's box as it is at that moment, so a press and its release
  // are mapped alike at any size, pixel ratio, scroll or zoom.
  $SorvelPointer: { canvas: null, active: null, handlers: null },
  sorvelWebPointerInit__deps: ['$SorvelPointer'],
  sorvelWebPointerInit: function(selector) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var send = function(kind, event) {
      var box = canvas.getBoundingClientRect();
      _sorvelWebPointer(kind, event.clientX, event.clientY, box.left, box.top, box.width,
                        box.height, canvas.width, canvas.height);
    };
    var release = function(kind, event) {
      if (event.pointerId !== SorvelPointer.active) return;
      SorvelPointer.active = null;
      send(kind, event);
    };
    var handlers = {
      pointerdown: function(event) {
        if (SorvelPointer.active !== null) return;
        if (event.pointerType === 'mouse' && event.button !== 0) return;
        SorvelPointer.active = event.pointerId;
        try { canvas.setPointerCapture(event.pointerId); } catch (e) {}
        event.preventDefault();
        send(0, event);
      },
      pointermove: function(event) {
        if (event.pointerId === SorvelPointer.active) send(1, event);
        else if (SorvelPointer.active === null && event.pointerType === 'mouse') send(4, event);
      },
      pointerup: function(event) { release(2, event); },
      pointercancel: function(event) { release(3, event); },
      // A capture lost without a release (the element left the page) ends the press unmet.
      lostpointercapture: function(event) { release(3, event); },
    };
    for (var type in handlers) canvas.addEventListener(type, handlers[type]);
    SorvelPointer.canvas = canvas;
    SorvelPointer.handlers = handlers;
  },
  sorvelWebPointerStop__deps: ['$SorvelPointer'],
  sorvelWebPointerStop: function() {
    var canvas = SorvelPointer.canvas, handlers = SorvelPointer.handlers;
    if (!canvas) return;
    for (var type in handlers) canvas.removeEventListener(type, handlers[type]);
    SorvelPointer.canvas = null;
    SorvelPointer.active = null;
  },

  // The page's own hooks (index.html): the game is drawn, the game has ended.
  sorvelWebNotifyPage: function(what) {
    what = UTF8ToString(what);
    if (Module['onSorvelEvent']) Module['onSorvelEvent'](what);
  },
});
