// Runs inside lodestone.js before the game starts (--pre-js). The data
// directory lives in the browser's IndexedDB: it is read in before main()
// and written back after every save the game makes. A storage that fails or
// is full is a warning in the game's log; play goes on in memory.
var lodestoneDataDirectory = '/lodestone-data';

Module.arguments = (Module.arguments || []).concat(['--data-dir', lodestoneDataDirectory]);

function lodestoneStorageWarning(what, error) {
  var message = 'the browser storage ' + what + ' (' + (error && (error.message || error.name) || error) +
                '); progress is kept only until the page closes';
  if (Module.calledRun) {
    Module.ccall('lodestone_storage_warning', null, ['string'], [message]);
  } else {
    err('lodestone: warning: ' + message);
  }
}

Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir(lodestoneDataDirectory);
  try {
    FS.mount(IDBFS, {}, lodestoneDataDirectory);
  } catch (error) {
    lodestoneStorageWarning('cannot be opened', error);
    return;
  }
  addRunDependency('lodestone-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      lodestoneStorageWarning('cannot be read', error);
    }
    removeRunDependency('lodestone-storage');
  });
});

// One write-back at a time; saves made meanwhile go in one more after it.
var lodestoneSyncing = false;
var lodestoneSyncAgain = false;
Module.lodestoneSaveStorage = function () {
  if (lodestoneSyncing) {
    lodestoneSyncAgain = true;
    return;
  }
  lodestoneSyncing = true;
  FS.syncfs(false, function (error) {
    lodestoneSyncing = false;
    if (error) {
      lodestoneStorageWarning('cannot be written', error);
    }
    if (lodestoneSyncAgain) {
      lodestoneSyncAgain = false;
      Module.lodestoneSaveStorage();
    } else if (Module.onStorageSaved) {
      Module.onStorageSaved();
    }
  });
};

// Whether a write-back is running or due, for tools that wait until progress is stored.
Module.storageBusy = function () {
  return lodestoneSyncing || lodestoneSyncAgain;
};

// The texts the game shows, each with its box in the page's CSS pixels, for
// tools that drive the page (the browser test taps NEXT by its label).
Module.shownTexts = function () {
  var shown = JSON.parse(Module.ccall('lodestone_shown_texts', 'string', [], []));
  var canvas = Module.canvas;
  var box = canvas.getBoundingClientRect();
  var scaleX = box.width / shown.width;
  var scaleY = box.height / shown.height;
  return shown.texts.map(function (t) {
    return {
      text: t.text,
      x: box.left + t.x * scaleX,
      y: box.top + (shown.height - t.y - t.h) * scaleY,
      width: t.w * scaleX,
      height: t.h * scaleY
    };
  });
};
