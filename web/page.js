// Runs inside the game's module (emscripten --pre-js), where its file system and GLFW live. The page
// (index.html) sets Module.canvas and the callbacks named below before it loads the game.

// The player's folders, where the desktop has them under XDG_CONFIG_HOME and XDG_DATA_HOME: kept in
// the browser's IndexedDB, read back before the game starts and written back after every change.
var vexaPlayerFolders = ['/home/player/.config/vexa', '/home/player/.local/share/vexa'];

Module.preRun = (Module.preRun || []).concat(function () {
  // A desktop window shows the frame as drawn whatever alpha the shaders leave in it; a page would
  // blend the canvas with what lies behind it. Its drawing buffer is opaque instead.
  var createContext = GL.createContext;
  GL.createContext = function (canvas, attributes) {
    attributes.alpha = false;
    var handle = createContext.call(GL, canvas, attributes);
    if (handle) answerStateQueriesHere(GL.getContext(handle).GLctx);
    return handle;
  };

  // The game finds its assets from its own folder, which it reads from /proc/self/exe; the packed
  // assets lie in /vexa/assets.
  FS.mkdirTree('/vexa');
  FS.symlink('/vexa/vexa', '/proc/self/exe');

  ENV.XDG_CONFIG_HOME = '/home/player/.config';
  ENV.XDG_DATA_HOME = '/home/player/.local/share';
  vexaPlayerFolders.forEach(function (folder) {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  });
  addRunDependency('vexa-player-folders');
  FS.syncfs(true, function (error) {
    if (error) console.log('The saved settings and best time could not be read: ' + error);
    removeRunDependency('vexa-player-folders');
  });

  // Every file written in the player's folders, and every rename or removal there, is stored. The
  // store starts once the game's call has returned: a settings file is written to a temporary name and
  // renamed over the old one in one call, and a store that listed the folder in between would then look
  // for a temporary file that is gone (IDBFS fails the whole store with "FS error").
  var inPlayerFolders = function (path) {
    return vexaPlayerFolders.some(function (folder) { return path.indexOf(folder + '/') === 0; });
  };
  var written = false;
  // One store at a time; a change made while one runs is stored right after it. Module.vexaStores
  // counts the stores that left nothing behind.
  var storing = false;
  var again = false;
  var scheduled = false;
  var store = function () {
    scheduled = false;
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      if (error) console.log('The settings and best time could not be stored: ' + error);
      if (again) {
        again = false;
        store();
      } else {
        Module.vexaStores = (Module.vexaStores || 0) + 1;
      }
    });
  };
  var changed = function () {
    if (scheduled) return;
    scheduled = true;
    setTimeout(store, 0);
  };
  // The file system's own calls are wrapped: the system calls look them up on FS at every call.
  var write = FS.write, close = FS.close, rename = FS.rename, unlink = FS.unlink;
  FS.write = function (stream) {
    if (inPlayerFolders(stream.path || '')) written = true;
    return write.apply(this, arguments);
  };
  FS.close = function (stream) {
    var path = stream.path || '';
    var result = close.apply(this, arguments);
    if (written && inPlayerFolders(path)) {
      written = false;
      changed();
    }
    return result;
  };
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    if (inPlayerFolders(to)) changed();
    return result;
  };
  FS.unlink = function (path) {
    var result = unlink.apply(this, arguments);
    if (inPlayerFolders(path)) changed();
    return result;
  };

  // Whether the game holds the cursor (it plays) or frees it (a menu is open): the page asks for the
  // pointer again on the player's next click or key when the browser refused the game's own request.
  var setInputMode = GLFW.setInputMode;
  GLFW.setInputMode = function (window_, mode, value) {
    if (mode === 0x00033001) Module.vexaWantsPointer = value === 0x00034003; // GLFW_CURSOR, _DISABLED
    return setInputMode.apply(this, arguments);
  };
});

// The browser's GPU process holds most of WebGL's state, and a query of it (glGetIntegerv of the blend
// function or the scissor box, as the passes and the text's renderer do to put back what they change)
// waits until that process has drawn everything sent before it: on a software renderer, most of the
// frame, with the page's script standing still. What those queries read is kept here as it is set, and
// answered without asking. The game sets only valid values, so the kept state is what GL holds.
function answerStateQueriesHere(gl) {
  var kept = {};
  kept[gl.BLEND_SRC_RGB] = kept[gl.BLEND_SRC_ALPHA] = gl.ONE;
  kept[gl.BLEND_DST_RGB] = kept[gl.BLEND_DST_ALPHA] = gl.ZERO;
  kept[gl.BLEND_EQUATION_RGB] = kept[gl.BLEND_EQUATION_ALPHA] = gl.FUNC_ADD;
  kept[gl.BLEND_COLOR] = new Float32Array(4);
  kept[gl.DEPTH_WRITEMASK] = true;
  kept[gl.SCISSOR_BOX] = new Int32Array([0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight]);
  kept[gl.UNPACK_ROW_LENGTH] = 0;
  var setter = function (name, keep) {
    var original = gl[name];
    gl[name] = function () {
      keep.apply(null, arguments);
      return original.apply(gl, arguments);
    };
  };
  setter('blendFunc', function (source, destination) {
    kept[gl.BLEND_SRC_RGB] = kept[gl.BLEND_SRC_ALPHA] = source;
    kept[gl.BLEND_DST_RGB] = kept[gl.BLEND_DST_ALPHA] = destination;
  });
  setter('blendFuncSeparate', function (sourceRgb, destinationRgb, sourceAlpha, destinationAlpha) {
    kept[gl.BLEND_SRC_RGB] = sourceRgb;
    kept[gl.BLEND_DST_RGB] = destinationRgb;
    kept[gl.BLEND_SRC_ALPHA] = sourceAlpha;
    kept[gl.BLEND_DST_ALPHA] = destinationAlpha;
  });
  setter('blendEquation', function (mode) { kept[gl.BLEND_EQUATION_RGB] = kept[gl.BLEND_EQUATION_ALPHA] = mode; });
  setter('blendEquationSeparate', function (rgb, alpha) {
    kept[gl.BLEND_EQUATION_RGB] = rgb;
    kept[gl.BLEND_EQUATION_ALPHA] = alpha;
  });
  // GL keeps the blend colour within [0, 1].
  setter('blendColor', function (red, green, blue, alpha) {
    kept[gl.BLEND_COLOR] = new Float32Array([red, green, blue, alpha].map(function (value) {
      return Math.min(Math.max(value, 0), 1);
    }));
  });
  setter('depthMask', function (flag) { kept[gl.DEPTH_WRITEMASK] = !!flag; });
  setter('scissor', function (x, y, width, height) { kept[gl.SCISSOR_BOX] = new Int32Array([x, y, width, height]); });
  setter('pixelStorei', function (name, value) { if (name === gl.UNPACK_ROW_LENGTH) kept[name] = value; });
  var getParameter = gl.getParameter;
  gl.getParameter = function (name) {
    if (!kept.hasOwnProperty(name)) return getParameter.apply(gl, arguments);
    var value = kept[name];
    // Arrays as a fresh copy each time, as WebGL returns them.
    return typeof value === 'object' ? value.slice() : value;
  };
}

// A start-up failure waits for a key on the desktop; a page has no console to type into.
Module.stdin = function () { return null; };

// The page's side of pausing. Escape (the browser's rule) releases the pointer: the game is told it
// lost the focus, which pauses it as switching windows does on the desktop, and its own pause menu is
// what the player sees and clicks. The first click on the page's cover, before which the game waits
// paused, takes the pointer and the game plays on as after P.
var vexaPaused = false;
Module.vexaLine = function (line) {
  if (line === 'Paused') vexaPaused = true;
  if (line === 'Resumed' || line === 'New game') vexaPaused = false;
};
Module.vexaPointerLocked = function (locked) {
  var window_ = GLFW.active;
  if (!window_) return;
  // Released while the game held the cursor: Escape, another tab. A release the game asked for itself
  // (a menu, the end screen's buttons) is no lost focus.
  if (!locked && Module.vexaWantsPointer && !vexaPaused && window_.windowFocusFunc) {
    wasmTable.get(window_.windowFocusFunc)(window_.id, 0);
  } else if (locked && vexaPaused) {
    GLFW.onKeyChanged(80, 1); // P pressed and let go
    GLFW.onKeyChanged(80, 0);
  }
};
