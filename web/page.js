// The page around the program: the canvas, the keyboard and the pointer, the bell, the
// working folder in the browser's storage, uploads and downloads. Placed before the
// program's own JavaScript, so the program's file system is at hand.
'use strict';

var Kesto = {
  workFolder: '/kesto',
  dataFolders: ['FON', 'PIC', 'DWG', 'PAT', 'PTS', 'OBJ', 'MAC'],
  // A test run (web/headless-run) sets window.kestoRun = {keys: base64, files: {name:
  // base64}} before the page loads: the key script is the keyboard, and the result goes
  // to window.kestoDone.
  run: typeof window !== 'undefined' ? window.kestoRun : undefined,
  readOnly: false,        // another tab has the working folder
  dirty: false,           // files changed since the last store
  storing: false,
  waker: null,            // ends the program's current wait
  ended_: false,
  firstFrameMs: 0,
  times: {script: performance.now()},
  folderReady: false,
  earlyKeys: [],
  keyTimes: [],           // milliseconds from a key event to the canvas, the latest last
  keysTaken: 0,
  bells: 0,
  waits: 0,               // how often the program has waited: an idle program waits once
  canvas: null,
  context: null,
  image: null,
  audio: null,
};

// ---- waiting ----

Kesto.channel = new MessageChannel();
Kesto.soonQueue = [];
Kesto.channel.port1.onmessage = function () {
  var f = Kesto.soonQueue.shift();
  if (f) f();
};
// Runs f once the page has handled what is queued; unlike setTimeout(0), never slowed
// down to 4 ms when repeated.
Kesto.soon = function (f) {
  Kesto.soonQueue.push(f);
  Kesto.channel.port2.postMessage(0);
};

Kesto.wait = function (timeoutMs, wakeOnEvent, wakeUp) {
  ++Kesto.waits;
  Kesto.storeIfChanged();
  var done = false, timer = 0;
  var finish = function () {
    if (done) return;
    done = true;
    if (timer) clearTimeout(timer);
    if (Kesto.waker === finish) Kesto.waker = null;
    wakeUp();
  };
  if (wakeOnEvent) Kesto.waker = finish;
  if (timeoutMs === 0) Kesto.soon(finish);
  else if (timeoutMs > 0) timer = setTimeout(finish, timeoutMs);
};

// An event of the page came: the program goes on at once, inside the event's handler.
Kesto.wake = function () {
  if (Kesto.waker) Kesto.waker();
};

// ---- the canvas ----

Kesto.present = function (pixels, x, y, width, height) {
  if (!Kesto.context) Kesto.setUpPage();
  if (!Kesto.context) return;
  if (!Kesto.image)
    Kesto.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 200 * 4), 640, 200);
  Kesto.context.putImageData(Kesto.image, 0, 0, x, y, width, height);
  if (!Kesto.firstFrameMs) Kesto.firstFrameMs = performance.now();
  Kesto.lastPresent = performance.now();
};

Kesto.pointerOverCanvas = function (programDrawsIt) {
  if (Kesto.canvas) Kesto.canvas.style.cursor = programDrawsIt ? 'none' : '';
};

Kesto.bell = function () {
  // About 100 ms of an 800 Hz square wave.
  ++Kesto.bells;
  try {
    if (!Kesto.audio) Kesto.audio = new AudioContext();
    var a = Kesto.audio, now = a.currentTime;
    if (a.state === 'suspended') a.resume();
    var tone = a.createOscillator(), level = a.createGain();
    tone.type = 'square';
    tone.frequency.value = 800;
    level.gain.value = 0.05;
    tone.connect(level).connect(a.destination);
    tone.start(now);
    tone.stop(now + 0.1);
  } catch (e) { /* no sound: the bell is not worth a message */ }
};

Kesto.say = function (text) {
  var status = document.getElementById('status');
  if (status) status.textContent = text;
};

// ---- the working folder ----

Kesto.walk = function (folder, visit) {
  FS.readdir(folder).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = folder + '/' + name;
    var mode = FS.stat(path).mode;
    if (FS.isDir(mode)) Kesto.walk(path, visit);
    else if (FS.isFile(mode)) visit(path, name);
  });
};

// The browser's storage takes every change at the program's next wait, so a save is
// stored as soon as it is done.
Kesto.storeIfChanged = function () {
  if (!Kesto.dirty || Kesto.storing || Kesto.readOnly || Kesto.run) return;
  Kesto.dirty = false;
  Kesto.storing = true;
  FS.syncfs(false, function (err) {
    Kesto.storing = false;
    if (err) {
      Kesto.dirty = true;
      Kesto.say('The browser did not store the files: ' + err);
    }
    Kesto.showFiles();
    if (Kesto.dirty) Kesto.storeIfChanged();
  });
};

Kesto.watchChanges = function () {
  ['write', 'rename', 'unlink', 'mkdir', 'rmdir', 'truncate', 'ftruncate', 'symlink'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function () {
      Kesto.dirty = true;
      return original.apply(this, arguments);
    };
  });
};

Kesto.prepareFolder = function () {
  var root = Kesto.workFolder;
  Kesto.dataFolders.forEach(function (name) {
    if (!FS.analyzePath(root + '/' + name).exists) FS.mkdir(root + '/' + name);
  });
  // A save cut short when the page went leaves its hidden temporary file behind.
  if (!Kesto.readOnly)
    Kesto.walk(root, function (path, name) {
      if (/^\..*\.tmp$/.test(name)) FS.unlink(path);
    });
  FS.chdir(root);
};

// Another tab with the program has the working folder: this one says so and keeps nothing.
Kesto.takeFolder = function (then) {
  if (Kesto.run || !navigator.locks) return then(true);
  navigator.locks.request('kesto2-working-folder', {ifAvailable: true}, function (lock) {
    then(!!lock);
    if (lock) return new Promise(function () {});  // held while the tab lives
    // Once the other tab has gone, this one can have the folder, read afresh at a reload.
    // Only looked at, never taken here: the other tab, reloading, gets it back.
    var look = setInterval(function () {
      navigator.locks.query().then(function (state) {
        if (state.held.some(function (l) { return l.name === 'kesto2-working-folder'; })) return;
        clearInterval(look);
        Kesto.say('The other tab with Kesto II has closed: reload this one to keep your work in the browser.');
      });
    }, 1000);
  });
};

Kesto.start = function () {
  Kesto.times.preRun = performance.now();
  FS.mkdir(Kesto.workFolder);
  var ready = function () {
    Kesto.prepareFolder();
    Kesto.watchChanges();
    Kesto.dirty = true;  // the folders just made
    Kesto.folderReady = true;
    Kesto.times.folderReady = performance.now();
    Kesto.showFiles();
    // Keys typed while the folder was read: the title screen takes them now.
    var early = Kesto.earlyKeys;
    Kesto.earlyKeys = [];
    early.forEach(Kesto.takeKey);
  };
  if (Kesto.run) {
    // A test run works in a folder of its own, in memory, with its keys from the script.
    FS.writeFile('/tmp/kesto.keys', Kesto.fromBase64(Kesto.run.keys || ''));
    var given = Kesto.run.files || {};
    Kesto.dataFolders.forEach(function (name) { FS.mkdir(Kesto.workFolder + '/' + name); });
    Object.keys(given).forEach(function (name) {
      FS.writeFile(Kesto.workFolder + '/' + name, Kesto.fromBase64(given[name]));
    });
    return ready();
  }
  // The program starts at once: its title screen needs no files, and its first key waits
  // until the browser's storage has been read into the working folder.
  FS.mount(IDBFS, {}, Kesto.workFolder);
  Kesto.takeFolder(function (mine) {
    Kesto.readOnly = !mine;
    if (!mine) Kesto.say('Kesto II is open in another tab: this tab is read-only and keeps nothing.');
    FS.syncfs(true, function (err) {
      if (err) Kesto.say('The browser\u2019s storage could not be read: ' + err);
      ready();
    });
  });
};

Kesto.ended = function (status) {
  Kesto.ended_ = true;
  Kesto.storeIfChanged();
  if (Kesto.run) {
    var files = {};
    Kesto.walk(Kesto.workFolder, function (path) {
      files[path.slice(Kesto.workFolder.length + 1)] = Kesto.toBase64(FS.readFile(path));
    });
    var dump = FS.analyzePath('/tmp/kesto.dump').exists ? Kesto.toBase64(FS.readFile('/tmp/kesto.dump')) : '';
    window.kestoResult = {status: status, dump: dump, files: files};
    if (window.kestoFinished) window.kestoFinished(window.kestoResult);
    return;
  }
  Kesto.showEnded('Kesto II has ended. Reload the page to start it again.');
};

Kesto.showEnded = function (text) {
  Kesto.say(text);
  // The last screen stays, dimmed: its question box or menu no longer answers a key.
  if (Kesto.canvas) Kesto.canvas.style.cursor = '';
  var ended = document.getElementById('ended');
  if (ended) {
    ended.hidden = false;
    document.getElementById('start-again').focus();
  }
};

// The program stopped on an error of its own: the page says so, keeps what was saved, and
// a test run fails at once instead of waiting for its time to run out.
Module.onAbort = function (what) {
  if (Kesto.ended_) return;
  Kesto.ended_ = true;
  if (Kesto.run) {
    if (window.kestoFinished) window.kestoFinished({status: -1, error: String(what)});
    return;
  }
  Kesto.storeIfChanged();
  Kesto.showEnded('Kesto II stopped on an error (' + what + '). What was saved is kept; reload the page to start it again.');
};

// ---- uploads and downloads ----

Kesto.toBase64 = function (bytes) {
  var text = '';
  for (var i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
};

Kesto.fromBase64 = function (text) {
  var raw = atob(text), bytes = new Uint8Array(raw.length);
  for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
};

// A name the program can type and show: capitals, at most eight characters and an
// extension of three, none of the characters DOS refuses.
Kesto.dosName = function (name) {
  var dot = name.lastIndexOf('.');
  var base = dot > 0 ? name.slice(0, dot) : name;
  var ext = dot > 0 ? name.slice(dot + 1) : '';
  var clean = function (s, n) {
    // A letter with an accent keeps its letter: Äpfel is APFEL, not PFEL.
    s = s.toUpperCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    return s.replace(/[^A-Z0-9_!#$%&'()@^`{}~-]/g, '').slice(0, n);
  };
  base = clean(base, 8) || 'UPLOAD';
  ext = clean(ext, 3);
  return ext ? base + '.' + ext : base;
};

// An uploaded file goes into the data folder of its extension (others into the working
// folder itself), through a temporary file as the program's own saves do.
Kesto.upload = function (file) {
  if (!Kesto.folderReady) return setTimeout(function () { Kesto.upload(file); }, 50);
  var reader = new FileReader();
  reader.onload = function () {
    var name = Kesto.dosName(file.name);
    var ext = name.indexOf('.') > 0 ? name.slice(name.indexOf('.') + 1) : '';
    var folder = Kesto.workFolder + (Kesto.dataFolders.indexOf(ext) >= 0 ? '/' + ext : '');
    var temp = folder + '/.' + name + '.upload.tmp';
    var shown = (folder === Kesto.workFolder ? '' : ext + '\\') + name;
    try {
      // A file of the same name in another case is the one the program opens: it is replaced.
      var same = FS.readdir(folder).filter(function (n) { return n.toUpperCase() === name; })[0];
      FS.writeFile(temp, new Uint8Array(reader.result));
      FS.rename(temp, folder + '/' + (same || name));
      // A read-only tab still says it keeps nothing, the upload included.
      Kesto.say('Uploaded ' + shown + (Kesto.readOnly ? ' into this tab only: it is read-only and keeps nothing.' : ''));
    } catch (e) {
      // A folder of that name, or no room left in the browser's storage.
      if (FS.analyzePath(temp).exists) FS.unlink(temp);
      Kesto.say('Could not upload ' + file.name + ' as ' + shown);
    }
    Kesto.storeIfChanged();
    Kesto.showFiles();
  };
  // A folder dropped or chosen, or a file gone or too large to read: said, not dropped silently.
  reader.onerror = function () { Kesto.say('Could not read ' + file.name + ' to upload it'); };
  reader.readAsArrayBuffer(file);
};

Kesto.download = function (name, bytes, type) {
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: type || 'application/octet-stream'}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
};

Kesto.downloadFile = function (path) {
  Kesto.download(path.split('/').pop(), FS.readFile(path));
};

Kesto.downloadScreen = function () {
  var size = _malloc(4);
  var png = _kesto_screen_png(size);
  var n = HEAP32[size >> 2];
  _free(size);
  if (n > 0) Kesto.download('SCREEN.PNG', HEAPU8.slice(png, png + n), 'image/png');
};

Kesto.showFiles = function () {
  var list = typeof document !== 'undefined' && document.getElementById('files');
  if (!list || !FS.analyzePath(Kesto.workFolder).exists) return;
  var rows = [];
  Kesto.walk(Kesto.workFolder, function (path, name) {
    if (name[0] === '.') return;
    rows.push({path: path, shown: path.slice(Kesto.workFolder.length + 1).replace(/\//g, '\\'),
               size: FS.stat(path).size});
  });
  rows.sort(function (a, b) { return a.shown < b.shown ? -1 : 1; });
  list.textContent = '';
  rows.forEach(function (row) {
    var item = document.createElement('li');
    var button = document.createElement('button');
    button.textContent = row.shown;
    button.title = 'Download ' + row.shown + ' (' + row.size + ' bytes)';
    button.onclick = function () { Kesto.downloadFile(row.path); Kesto.canvas.focus(); };
    item.appendChild(button);
    if (/(^|\/)PRINTER\.PRN$/i.test(row.path)) item.appendChild(document.createTextNode(' the printer'));
    list.appendChild(item);
  });
  if (!rows.length) list.textContent = 'No files yet.';
};

// ---- the page's events ----

Kesto.modifiers = function (e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0) |
         (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0);
};

Kesto.keyDown = function (e) {
  if (Kesto.ended_ || !Module.calledRun) return;
  var t = e.target;
  if (t && t !== Kesto.canvas && t !== document.body && /^(INPUT|BUTTON|A|SELECT|TEXTAREA)$/.test(t.tagName)) return;
  var key = {key: e.key, code: e.code, mods: Kesto.modifiers(e), timeStamp: e.timeStamp};
  if (!Kesto.folderReady) {
    Kesto.earlyKeys.push(key);
    e.preventDefault();
    return;
  }
  // Alt alone gives the program nothing, but left to the browser it would take the keyboard
  // to the browser's menu, as F10 does in some.
  if (Kesto.takeKey(key) || e.key === 'Alt') e.preventDefault();
};

Kesto.keyUp = function (e) {
  var t = e.target;
  if (e.key === 'Alt' && (t === Kesto.canvas || t === document.body) && !Kesto.ended_) e.preventDefault();
};

Kesto.takeKey = function (k) {
  // Called directly: while the program waits, ccall answers with a promise, which reads as
  // taken, and the browser's own keys (F11, F12, the Meta combinations) and dead keys
  // would never reach the browser.
  var stack = stackSave();
  var taken = _kesto_key_down(allocateUTF8OnStack(k.key), allocateUTF8OnStack(k.code), k.mods);
  stackRestore(stack);
  if (!taken) return false;
  ++Kesto.keysTaken;
  Kesto.wake();
  // From the event to the canvas: the program has drawn the key before this returns.
  Kesto.keyTimes.push(performance.now() - k.timeStamp);
  if (Kesto.keyTimes.length > 1000) Kesto.keyTimes.shift();
  return true;
};

Kesto.pointer = function (e) {
  if (Kesto.ended_ || !Module.calledRun || !Kesto.folderReady) return;
  var r = Kesto.canvas.getBoundingClientRect();
  if (r.width <= 0 || r.height <= 0) return;
  var x = Math.floor((e.clientX - r.left) * 640 / r.width);
  var y = Math.floor((e.clientY - r.top) * 200 / r.height);
  _kesto_pointer(x, y, e.buttons & 3);
  Kesto.wake();
};

Kesto.setUpPage = function () {
  if (Kesto.context || !document.getElementById('screen')) return;
  var canvas = Kesto.canvas = document.getElementById('screen');
  Kesto.context = canvas.getContext('2d', {alpha: false});
  window.addEventListener('keydown', Kesto.keyDown);
  window.addEventListener('keyup', Kesto.keyUp);
  // A press on the canvas is followed outside it too, to its release, also where the
  // browser does not capture the pointer for the canvas.
  var dragging = false;
  var follow = function (e) {
    if (e.target !== canvas && !dragging) return;
    if (!(e.buttons & 3)) dragging = false;
    Kesto.pointer(e);
  };
  window.addEventListener('pointermove', follow);
  window.addEventListener('pointerup', follow);
  canvas.addEventListener('pointerdown', function (e) {
    canvas.focus();
    dragging = true;
    try { canvas.setPointerCapture(e.pointerId); } catch (x) { /* followed on the window */ }
    Kesto.pointer(e);
    e.preventDefault();
  });
  window.addEventListener('blur', function () { dragging = false; });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // A canvas whose pixels the browser dropped gets every row again.
  canvas.addEventListener('contextrestored', function () {
    if (Module.calledRun && !Kesto.ended_) _kesto_redraw();
  });
  window.addEventListener('blur', function () {
    // The release may happen in another window: no button stays held for ever.
    if (Module.calledRun && !Kesto.ended_) {
      _kesto_focus_lost();
      Kesto.wake();
    }
  });
  window.addEventListener('beforeunload', function (e) {
    if (Kesto.readOnly || Kesto.run || !Module.calledRun) return;
    var unsaved = !Kesto.ended_ && _kesto_unsaved_work();
    if (unsaved || Kesto.dirty || Kesto.storing) {
      e.preventDefault();
      e.returnValue = '';
    }
  });
  var upload = document.getElementById('upload-file');
  document.getElementById('upload').onclick = function () {
    upload.click();
    // The keys stay the program's when the choice of files is cancelled, too.
    canvas.focus();
  };
  upload.onchange = function () {
    Array.prototype.forEach.call(upload.files, Kesto.upload);
    upload.value = '';
    canvas.focus();
  };
  document.body.addEventListener('dragover', function (e) { e.preventDefault(); });
  document.body.addEventListener('drop', function (e) {
    e.preventDefault();
    Array.prototype.forEach.call(e.dataTransfer.files, Kesto.upload);
  });
  var again = document.getElementById('start-again');
  if (again) again.onclick = function () { location.reload(); };
  document.getElementById('screen-png').onclick = function () { Kesto.downloadScreen(); canvas.focus(); };
  document.getElementById('full-screen').onclick = function () {
    // In full screen the browser lets the page have Ctrl-W, Ctrl-N, Ctrl-T and
    // Ctrl-PgUp/PgDn, where it offers the keyboard lock.
    document.documentElement.requestFullscreen().then(function () {
      if (navigator.keyboard && navigator.keyboard.lock) return navigator.keyboard.lock();
    }).catch(function () {});
    canvas.focus();
  };
  document.getElementById('show-files').onclick = function () {
    document.getElementById('file-panel').classList.toggle('open');
    Kesto.showFiles();
    canvas.focus();
  };
  canvas.focus();
};

// A test may give the program options of its own (--dump=FILE).
if (typeof window !== 'undefined' && window.kestoArgs && !Kesto.run) Module.arguments = window.kestoArgs;
if (typeof window !== 'undefined' && Kesto.run) {
  Module.arguments = ['--headless', '--keys=/tmp/kesto.keys', '--dump=/tmp/kesto.dump'];
  window.kestoDone = new Promise(function (resolve) { window.kestoFinished = resolve; });
}
if (Module.wasmCompiled) {
  Module.instantiateWasm = function (imports, receive) {
    Module.wasmCompiled.then(function (compiled) {
      return WebAssembly.instantiate(compiled, imports).then(function (instance) { receive(instance, compiled); });
    }).catch(function (e) { Kesto.say('The program could not be loaded: ' + e); });
    return {};
  };
}
Module.onRuntimeInitialized = function () { Kesto.times.runtime = performance.now(); };
Module.preRun = (Module.preRun || []).concat([Kesto.start]);
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.warn(text); };
if (typeof document !== 'undefined') {
  Kesto.setUpPage();  // the page's script comes after the canvas
  document.addEventListener('DOMContentLoaded', Kesto.setUpPage);
}
