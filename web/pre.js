// The page's side of the game in the web build, run before the program starts: the data
// folder kept in IndexedDB, the launch options from the address, the page's own events
// (hidden or shown, closed, the browser's back) and the `skyclimb` interface for tests.
(function () {
  'use strict';
  // SDL_GetPrefPath's root in the browser: settings.db and replays/ live under it.
  var DATA = '/libsdl';
  var SAVE_EVERY_MS = 1000;

  // The address's options, as on the command line: ?seed=7&play&floor=10&sandbox=ads=none is
  // --seed 7 --play --floor 10 --sandbox ads=none.
  function argumentsFromAddress(search) {
    var args = [];
    search.replace(/^\?/, '').split('&').forEach(function (part) {
      if (!part) return;
      var at = part.indexOf('=');
      var name = decodeURIComponent((at < 0 ? part : part.slice(0, at)).replace(/\+/g, ' '));
      args.push('--' + name);
      if (at >= 0) args.push(decodeURIComponent(part.slice(at + 1).replace(/\+/g, ' ')));
    });
    return args;
  }
  if (typeof location !== 'undefined') Module['arguments'] = argumentsFromAddress(location.search);

  // Copies the data folder to IndexedDB. The copy is taken between frames, when every commit
  // of the settings is whole, and goes in as one transaction; one copy at a time, and one
  // asked for while another runs follows it.
  var saving = false, saveAgain = false, mounted = false;
  function save(done) {
    if (!mounted) return;
    if (saving) { saveAgain = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.warn('skyclimb: the data folder could not be saved: ' + err);
      if (saveAgain) { saveAgain = false; save(); }
    });
  }
  Module['skyclimbSave'] = save;
  Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('skyclimb-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('skyclimb: the saved data could not be read: ' + err);
      mounted = true;
      removeRunDependency('skyclimb-data');
    });
  }]);

  var api = (typeof window !== 'undefined') ? (window.skyclimb = window.skyclimb || {}) : {};
  var resolveReady;
  api.ready = new Promise(function (resolve) { resolveReady = resolve; });
  api.dump = function () { return UTF8ToString(Module['_sky_page_dump']()); };
  api.frame = function () { return Module['_sky_page_frame'](); };
  api.setting = function (key) {
    return JSON.parse(withString(key, function (p) { return UTF8ToString(Module['_sky_page_setting'](p)); }));
  };
  api.takeWorkTimes = function () { return JSON.parse(UTF8ToString(Module['_sky_page_work_times']())); };
  api.facts = function () { return JSON.parse(UTF8ToString(Module['_sky_page_facts']())); };
  api.save = function () { save(); };
  // Where the button `name` is on the page, in CSS pixels ({x, y}), or null when it is not on
  // show: the game's 720x1280 screen letterboxed in the canvas, as the game draws it.
  api.where = function (name) {
    var text = withString(name, function (p) { return UTF8ToString(Module['_sky_page_where'](p)); });
    if (!text) return null;
    var xy = text.split(' ').map(Number);
    var r = Module['canvas'].getBoundingClientRect();
    var scale = Math.min(r.width / 720, r.height / 1280);
    return { x: r.left + (r.width - 720 * scale) / 2 + xy[0] * scale,
             y: r.top + (r.height - 1280 * scale) / 2 + xy[1] * scale };
  };
  function withString(text, fn) {
    var size = lengthBytesUTF8(text) + 1;
    var p = Module['_malloc'](size);
    stringToUTF8(text, p, size);
    try { return fn(p); } finally { Module['_free'](p); }
  }
  Module['skyclimbShown'] = function () {
    api.firstFrameMs = performance.now();
    if (Module['onFirstFrame']) Module['onFirstFrame']();
    resolveReady();
  };

  // The loop has started: the page's events go to the game from now on.
  Module['skyclimbStarted'] = function () {
    if (typeof document === 'undefined') return;
    setInterval(save, SAVE_EVERY_MS);
    function visibility(hidden) {
      Module['_sky_page_visibility'](hidden ? 1 : 0);
      if (hidden) save();
    }
    document.addEventListener('visibilitychange', function () { visibility(document.hidden); });
    window.addEventListener('pagehide', function () { visibility(true); });
    window.addEventListener('pageshow', function (e) { if (e.persisted) visibility(document.hidden); });
    // The browser's back is the game's: a history entry of our own takes it each time.
    history.pushState({ skyclimb: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ skyclimb: true }, '');
      Module['_sky_page_back']();
    });
  };
})();
