// Runs before the game: the page's query string is the game's options, and the writable folder is read
// back from the browser's storage before anything reads a setting.
Module['arguments'] = [typeof location !== 'undefined' ? location.search : ''];
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  var folder = '/zumbara-data';
  FS.mkdir(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    err('The browser keeps no storage for this page (' + e + '); progress lasts until the page closes');
    return;
  }
  addRunDependency('zumbara-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      // Blocked or broken storage: the game plays on in memory and says so once.
      err('Your saved progress cannot be read in this browser (' + error + '); the game starts afresh');
    } else {
      Module['zbStorageMounted'] = true;
    }
    removeRunDependency('zumbara-storage');
  });
}]);
