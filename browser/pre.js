// Runs inside the module before the program starts. The data folder /kavelo lives in memory and
// is kept in the browser's IndexedDB: loaded before main runs, and written back in the same task
// as each committed save, so that a tab closed or an app switched away straight after a win
// keeps it; once more when the page is hidden or left, for anything written since.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/kavelo');
  FS.mount(IDBFS, {}, '/kavelo');
  addRunDependency('kavelo-saves');
  FS.syncfs(true, function (error) {
    if (error) err('saves: cannot be read from IndexedDB: ' + error);
    else saves.loaded();
    removeRunDependency('kavelo-saves');
  });
  // Files the page hands to the program (a settings file, a test's script).
  const files = Module.kaveloFiles || {};
  for (const path of Object.keys(files)) {
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')) || '/');
    FS.writeFile(path, files[path]);
  }
});

const saves = (function () {
  const FOLDER = '/kavelo';
  // The modification time of each file as IndexedDB holds it; null while that is not known
  // (not loaded, or a write failed), when the folder is compared with IndexedDB's own list.
  let stored = null;
  // Files changed within the millisecond of the last write may still look unchanged.
  let writtenAt = 0;
  let comparing = false;
  let queued = false;
  let pending = false;

  function folderMount() {
    return FS.getMounts(FS.root.mount).find((mount) => mount.mountpoint === FOLDER);
  }
  function localEntries() {
    let entries = {};
    IDBFS.getLocalSet(folderMount(), (error, set) => {
      if (!error) entries = set.entries;
    });
    return entries;
  }
  function saved() {
    if (Module.onSaved) Module.onSaved();
  }
  function failed(error) {
    err('saves: cannot be written to IndexedDB: ' + error);
    stored = null;
  }

  // Puts every changed file and deletes every removed one in one transaction, all asked for
  // before this returns, and commits it at once: the browser finishes it even if the page goes.
  function writeNow() {
    const db = IDBFS.dbs[FOLDER];
    const local = localEntries();
    const changed = Object.keys(local).filter((path) => {
      const time = local[path].timestamp.getTime();
      return stored[path] !== time || time >= writtenAt;
    });
    const removed = Object.keys(stored).filter((path) => !(path in local));
    if (changed.length === 0 && removed.length === 0) return;
    let transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      for (const path of changed.sort()) {
        IDBFS.loadLocalEntry(path, (error, entry) => {
          if (error) throw error;
          store.put(entry, path);
        });
      }
      for (const path of removed.sort().reverse()) store.delete(path);
      if (transaction.commit) transaction.commit();
    } catch (error) {
      if (transaction) transaction.abort();
      failed(error);
      return;
    }
    for (const path of changed) stored[path] = local[path].timestamp.getTime();
    for (const path of removed) delete stored[path];
    writtenAt = Date.now();
    transaction.oncomplete = saved;
    transaction.onabort = () => failed(transaction.error);
  }

  // Without a known list the folder is compared with IndexedDB's (its own reads first), one
  // comparison at a time.
  function compare() {
    if (comparing) {
      queued = true;
      return;
    }
    comparing = true;
    const local = localEntries();
    FS.syncfs(false, (error) => {
      comparing = false;
      if (error) {
        err('saves: cannot be written to IndexedDB: ' + error);
      } else {
        stored = {};
        for (const path of Object.keys(local)) stored[path] = local[path].timestamp.getTime();
        writtenAt = Date.now();
        saved();
      }
      if (queued) {
        queued = false;
        compare();
      }
    });
  }

  function write() {
    if (stored && IDBFS.dbs[FOLDER]) writeNow();
    else compare();
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') write();
  });
  addEventListener('pagehide', write);

  return {
    // After the first load the folder is what IndexedDB holds.
    loaded() {
      stored = {};
      const local = localEntries();
      for (const path of Object.keys(local)) stored[path] = local[path].timestamp.getTime();
      writtenAt = Date.now();
    },
    // Called by the program at each commit, inside its frame: the write follows when the frame
    // returns (the commit is whole then), before anything else can run.
    committed() {
      if (pending) return;
      pending = true;
      queueMicrotask(() => {
        pending = false;
        write();
      });
    },
  };
})();
Module.kaveloSaved = saves.committed;

// A program that stops in main (a refused option) never starts its frames: its status is
// reported as a finished run's would be.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (EXITSTATUS && Module.onFinished) Module.onFinished(EXITSTATUS);
});
