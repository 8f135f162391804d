#include "engine/storage/SaveFileSync.h"

#include <sqlite3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void SaveFileSync::Committed() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.kaveloSaved) Module.kaveloSaved();
  });
#endif
}

void SaveFileSync::WatchCommits(sqlite3* db) {
  // SQLite calls the hook just before the commit ends; the copy waits for the frame's end.
  sqlite3_commit_hook(
      db,
      [](void*) {
        Committed();
        return 0;
      },
      nullptr);
}

}  // namespace engine
