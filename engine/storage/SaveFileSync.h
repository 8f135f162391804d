#pragma once

struct sqlite3;

namespace engine {

// The step that makes a committed save outlast the program. On a desktop the data folder is on
// disk and there is nothing more to do; in the browser it lives in memory, mirrored to the
// page's IndexedDB, and each commit asks the page to copy it there (as soon as the current frame
// returns, so the commit is whole by then and nothing else runs before the copy is on its way).
class SaveFileSync {
 public:
  // After a file of the data folder was replaced whole.
  static void Committed();
  // Calls Committed after every transaction `db` commits.
  static void WatchCommits(sqlite3* db);
};

}  // namespace engine
