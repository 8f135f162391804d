// Runs inside the module before the program starts. The data folder /kavelo is kept in the
// browser's IndexedDB: loaded before main runs, and copied back after every committed save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/kavelo');
  FS.mount(IDBFS, {}, '/kavelo');
  addRunDependency('kavelo-saves');
  FS.syncfs(true, function (error) {
    if (error) err('saves: cannot be read from IndexedDB: ' + error);
    removeRunDependency('kavelo-saves');
  });
  // Files the page hands to the program (a settings file, a test's script).
  const files = Module.kaveloFiles || {};
  for (const path of Object.keys(files)) {
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
    FS.writeFile(path, files[path]);
  }
});

// One copy at a time, started after the frame that committed: a save committed while a copy
// runs is taken by the next one.
(function () {
  let copying = false;
  let again = false;
  function copy() {
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) err('saves: cannot be written to IndexedDB: ' + error);
      if (again) {
        again = false;
        copy();
      } else if (Module.onSaved) {
        Module.onSaved();
      }
    });
  }
  Module.kaveloSaved = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    setTimeout(copy, 0);
  };
})();

// A program that stops in main (a refused option) never starts its frames: its status is
// reported as a finished run's would be.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (EXITSTATUS && Module.onFinished) Module.onFinished(EXITSTATUS);
});
