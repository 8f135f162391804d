#include "engine/storage/SqliteStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

#include "engine/storage/SaveFileSync.h"
#include "engine/storage/StoreWriteQueue.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr const char* DATA_FOLDER = "kavelo";
// Marks a database as one of our stores ("KVST" in ASCII), so that some other SQLite file at our
// path is recognised as foreign instead of being written into.
constexpr int APPLICATION_ID = 0x4B565354;
// Rides out another process's checkpoint without freezing the frame for long. Reads only:
// writes never wait (see StepWithoutWaiting).
constexpr int BUSY_TIMEOUT_MS = 1000;

// The value column has no declared type, so SQLite keeps exactly what is bound: an INTEGER for
// every number (floats and doubles as bit patterns; a REAL column would turn NaN into NULL) and
// TEXT for strings.
constexpr const char* CREATE_SCHEMA =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1263948628;"
    "COMMIT;";
// The SQL text has to spell the number in decimal, so this stops the build if only one of the two
// is changed.
static_assert(APPLICATION_ID == 1263948628, "CREATE_SCHEMA spells out APPLICATION_ID");

constexpr std::array<std::string_view, 3> COLUMNS = {"key", "type", "value"};

bool IsBusy(int code) {
  // Extended result codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
  // and 517 & 0xff is 5, SQLITE_BUSY.
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A write that another process or the disk refuses now may be taken later: it waits in the
// queue. The disk's refusals are a full disk (SQLITE_FULL) and failed writes, syncs or growth,
// which is how a file-size limit (EFBIG) shows.
bool MayWait(int code) {
  const int primary = code & 0xff;
  return IsBusy(code) || primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

// These are the result codes that let Open move the file away. Others, such as a permission error,
// leave it where it is.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay alive until
  // the statement has been stepped. The explicit size binds keys with embedded zero bytes whole.
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// An SQLite URI for `file` with the query `parameters`; the path is percent-encoded, so that no
// character of it can be read as part of the query.
std::string FileUri(const std::filesystem::path& file, const char* parameters) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // The bytes are taken as unsigned because isalnum and the shift below need non-negative values
  // above 127 too. A space (0x20) becomes %20 and a question mark (0x3F) becomes %3F.
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += HEX[c >> 4];
      uri += HEX[c & 0xf];
    }
  }
  return uri + "?" + parameters;
}

std::filesystem::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and the account database is asked instead. If that has no
  // answer either, the path is empty and DefaultDataDir's result is relative to the working
  // directory.
  if (home != nullptr && *home != '\0') return home;
  const passwd* account = getpwuid(getuid());
  if (account != nullptr && account->pw_dir != nullptr) return account->pw_dir;
  return {};
}

}  // namespace

std::filesystem::path SqliteStore::DefaultDataDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is ignored in favour of the home directory.
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / DATA_FOLDER;
  }
  return HomeDirectory() / ".local" / "share" / DATA_FOLDER;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInDirectory(const std::filesystem::path& directory) {
  return std::make_unique<SqliteStore>(directory / FILE_NAME);
}

// Construction does not report failure. When nothing could be opened _db is null: reads then find
// nothing and CanWrite refuses every write.
SqliteStore::SqliteStore(std::filesystem::path file) : _file(std::move(file)) {
  Open();
}

SqliteStore::~SqliteStore() {
  // The queue's last attempt comes first, while nothing of ours holds the file.
  _queue.reset();
  Close();
}

void SqliteStore::BindWrite(sqlite3_stmt* upsert, const std::string& key, const Value& value) {
  BindKey(upsert, key);
  // The enum's number is what lands in the file, so renumbering ValueType would change the meaning
  // of rows already saved.
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.type));
  if (value.type == ValueType::String) {
    sqlite3_bind_text64(upsert, 3, value.text.data(), value.text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
  } else {
    sqlite3_bind_int64(upsert, 3, value.number);
  }
}

bool SqliteStore::HasKey(const std::string& key) const {
  if (const auto seen = Overlay(key)) return seen->has_value();
  if (_db == nullptr) return false;
  BindKey(_exists, key);
  const int code = sqlite3_step(_exists);
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    Log::Error("storage: cannot look up \"", key, "\": ", sqlite3_errmsg(_db));
  }
  sqlite3_reset(_exists);
  return code == SQLITE_ROW;
}

std::optional<std::optional<KeyValueStore::Value>> SqliteStore::Overlay(
    const std::string& key) const {
  if (_staged) {
    if (auto staged = _staged->values.find(key); staged != _staged->values.end()) {
      return staged->second;
    }
    if (_staged->clear) return std::optional<Value>();
  }
  if (_heldAtOpen) {
    auto held = _heldAtOpen->find(key);
    return held == _heldAtOpen->end() ? std::optional<Value>() : held->second;
  }
  if (Waiting()) {
    StoreWriteQueue::Seen seen = _queue->Find(key);
    if (seen.decided) return seen.value;
  }
  return std::nullopt;
}

bool SqliteStore::Write(const std::string& key, const Value& value) {
  if (!CanWrite("write \"" + key + "\"")) return false;
  if (_staged) {
    _staged->values[key] = value;
    return true;
  }
  return Commit({false, {{key, value}}}, "write \"" + key + "\"");
}

std::optional<KeyValueStore::Value> SqliteStore::Read(const std::string& key) const {
  if (auto seen = Overlay(key)) return std::move(*seen);
  if (_db == nullptr) return std::nullopt;
  BindKey(_select, key);
  std::optional<Value> value;
  const int code = sqlite3_step(_select);
  if (code == SQLITE_ROW) {
    value = DecodeRow(_select);
  } else if (code != SQLITE_DONE) {
    Log::Error("storage: cannot read \"", key, "\": ", sqlite3_errmsg(_db));
  }
  sqlite3_reset(_select);
  return value;
}

bool SqliteStore::Clear() {
  if (!CanWrite("delete every key")) return false;
  if (_staged) {
    _staged->clear = true;
    _staged->values.clear();
    return true;
  }
  return Commit({true, {}}, "delete every key");
}

// A transaction's writes are gathered here and committed together by CommitBatch, so that one
// the disk or another process refuses can wait in the queue whole.
bool SqliteStore::BeginBatch() {
  if (!CanWrite("begin a transaction")) return false;
  _staged.emplace();
  return true;
}

bool SqliteStore::CommitBatch() {
  if (!_staged) return false;
  StoreWriteQueue::Group group = std::move(*_staged);
  _staged.reset();
  return Commit(std::move(group), "commit a transaction");
}

void SqliteStore::RollbackBatch() {
  _staged.reset();
}

bool SqliteStore::Commit(StoreWriteQueue::Group group, const std::string& what) {
  if (_heldAtOpen) {
    if (group.clear) _heldAtOpen->clear();
    for (const auto& [key, value] : group.values) (*_heldAtOpen)[key] = value;
    Queue().Put(std::move(group), "could not be opened for writing when the game started");
    return true;
  }
  if (Waiting()) {
    Queue().Put(std::move(group), "has earlier writes waiting");
    return true;
  }
  const int code = CommitNow(group);
  if (code == SQLITE_DONE) return true;
  if (!MayWait(code)) return Report(code, what);
  Queue().Put(std::move(group),
              IsBusy(code) ? std::string("is locked by another process")
                           : std::string("refused a write (") + sqlite3_errstr(code) + ")");
  return true;
}

// One write alone commits by itself; a group (or a delete-all with writes) in one transaction.
int SqliteStore::CommitNow(const StoreWriteQueue::Group& group) {
  const bool single = group.values.size() + (group.clear ? 1 : 0) == 1;
  int code = single ? SQLITE_DONE : StepWithoutWaiting(_begin);
  if (code == SQLITE_DONE && group.clear) code = StepWithoutWaiting(_clear);
  for (auto entry = group.values.begin(); code == SQLITE_DONE && entry != group.values.end();
       ++entry) {
    BindWrite(_upsert, entry->first, entry->second);
    code = StepWithoutWaiting(_upsert);
  }
  if (code == SQLITE_DONE && !single) code = StepWithoutWaiting(_commit);
  if (code != SQLITE_DONE && sqlite3_get_autocommit(_db) == 0) StepWithoutWaiting(_rollback);
  return code;
}

// A row that does not decode (an unknown type, a value stored with the wrong SQLite type) can
// only come from a file edited by hand; it reads as absent.
std::optional<KeyValueStore::Value> SqliteStore::DecodeRow(sqlite3_stmt* row) {
  const sqlite3_int64 type = sqlite3_column_int64(row, 0);
  const int storage = sqlite3_column_type(row, 1);
  if (type == static_cast<sqlite3_int64>(ValueType::String)) {
    if (storage != SQLITE_TEXT) return std::nullopt;
    // The text is fetched before its byte count, so the count describes the UTF-8 form. Building
    // the string from that length keeps embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    const int bytes = sqlite3_column_bytes(row, 1);
    return Value{ValueType::String, 0, text == nullptr ? std::string() : std::string(text, bytes)};
  }
  // Strings were handled above, so this accepts the numeric types between 1 and 5; a type of 0 or
  // 6 is rejected.
  const bool knownType = type >= static_cast<sqlite3_int64>(ValueType::Int) &&
                         type <= static_cast<sqlite3_int64>(ValueType::Bool);
  if (!knownType || storage != SQLITE_INTEGER) return std::nullopt;
  return Value{static_cast<ValueType>(type), sqlite3_column_int64(row, 1), {}};
}

void SqliteStore::Open() {
  const std::filesystem::path directory = _file.parent_path();
  std::error_code error;
  if (!directory.empty()) std::filesystem::create_directories(directory, error);
  if (error) {
    Log::Error("storage: cannot create ", directory.string(), ": ", error.message(),
               "; nothing will be saved");
    return;
  }
  // SQLite says only "unable to open database file" of what stat can name (a loop of links).
  struct stat info {};
  if (::stat(_file.c_str(), &info) != 0 && errno != ENOENT) {
    Log::Error("storage: cannot open ", _file.string(), ": ", std::strerror(errno),
               "; nothing will be saved");
    return;
  }
  std::string reason;
  OpenResult result = TryOpen(reason);
  if (result == OpenResult::Opened) return;
  Close();
  if (result == OpenResult::Deferred) {
    if (ReadWhileRefused()) {
      Log::Warning("storage: cannot open ", _file.string(), " for writing now (", reason,
                   "); its saved values are read, and this run's writes are committed as soon "
                   "as it takes them");
      return;
    }
    result = OpenResult::Failed;
  }
  if (result == OpenResult::Failed) {
    if (OpenForReading()) {
      Log::Error("storage: cannot open ", _file.string(), " for writing: ", reason,
                 "; its saved values are read, but nothing will be saved");
      return;
    }
    Log::Error("storage: cannot open ", _file.string(), ": ", reason, "; nothing will be saved");
    return;
  }
  ReplaceDamagedFile(reason);
}

void SqliteStore::ReplaceDamagedFile(const std::string& damage) {
  std::string error;
  const auto aside = MoveAside(error);
  if (!aside) {
    Log::Error("storage: ", _file.string(), " is damaged (", damage,
               ") and cannot be moved aside (", error, "); nothing will be saved");
    return;
  }
  // The path is free now, so this creates a new file there. A second failure is final, whatever
  // its kind.
  if (TryOpen(error) != OpenResult::Opened) {
    Close();
    Log::Error("storage: ", _file.string(), " was damaged (", damage, ") and is now ",
               aside->string(), ", but a new store cannot be created (", error,
               "); nothing will be saved");
    return;
  }
  Log::Warning("storage: ", _file.string(), " was damaged (", damage, "); kept it as ",
               aside->string(), " and started with an empty store");
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& reason) {
  const int code =
      sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return Failure(code, "open", reason);
  sqlite3_extended_result_codes(_db, 1);
  // Start-up never waits for another process: a file it holds is read once instead (Open).
  sqlite3_busy_timeout(_db, 0);
  SaveFileSync::WatchCommits(_db);
  bool empty = false;
  const OpenResult contents = CheckContents(empty, reason);
  if (contents != OpenResult::Opened) return contents;
  // Only now that the file is known to be ours (or empty) may anything be written to it.
  for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
    const int pragmaCode = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (pragmaCode != SQLITE_OK) return Failure(pragmaCode, sql, reason);
  }
  if (empty && !CreateSchema(reason)) return OpenResult::Failed;
  if (!PrepareStatements(reason)) return OpenResult::Failed;
  const auto identity = CurrentFileIdentity();
  if (!identity) {
    reason = "the file vanished while being opened";
    return OpenResult::Failed;
  }
  _identity = *identity;
  sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
  return OpenResult::Opened;
}

// Another process holds the file (a sqlite3 shell, a backup, a second copy of an old version),
// or the disk refuses to write it (full, or a file-size limit too small for the WAL's index):
// its committed values are read once into memory, where this run's writes join them, while the
// queue commits those writes once the file takes them.
bool SqliteStore::ReadWhileRefused() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(_file, error)) return false;
  const auto identity = CurrentFileIdentity();
  std::map<std::string, Value> values;
  const bool read =
      ReadThroughCopy(values) ||
      ReadValues(FileUri(_file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values);
  if (!read || !identity) return false;
  _identity = *identity;
  _heldAtOpen = std::move(values);
  return true;
}

// Reading the file without a lock ("immutable") sees the main file alone, and a run that was
// killed leaves its last commits in the WAL beside it: without them a win would be written over
// the progress it followed. A copy of the pair, opened normally, has SQLite replay the WAL's
// commits into what is read.
bool SqliteStore::ReadThroughCopy(std::map<std::string, Value>& values) {
  std::error_code error;
  std::string folder =
      (std::filesystem::temp_directory_path(error) / "kavelo-store-XXXXXX").string();
  if (error || mkdtemp(folder.data()) == nullptr) return false;
  const std::filesystem::path copy = std::filesystem::path(folder) / _file.filename();
  std::filesystem::path wal = _file;
  wal += "-wal";
  std::filesystem::path walCopy = copy;
  walCopy += "-wal";
  bool copied = std::filesystem::copy_file(_file, copy, error);
  if (copied && std::filesystem::exists(wal, error)) {
    copied = std::filesystem::copy_file(wal, walCopy, error);
  }
  const bool read = copied && ReadValues(copy.string(), SQLITE_OPEN_READWRITE, values);
  std::filesystem::remove_all(folder, error);
  return read;
}

bool SqliteStore::ReadValues(const std::string& name, int flags,
                             std::map<std::string, Value>& values) {
  std::string reason;
  bool empty = false;
  const bool read = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) == SQLITE_OK &&
                    CheckContents(empty, reason) == OpenResult::Opened && !empty && ReadAll(values);
  Close();
  if (!read) values.clear();
  return read;
}

bool SqliteStore::ReadAll(std::map<std::string, Value>& values) const {
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT type, value, key FROM kv", -1, &rows, nullptr) != SQLITE_OK) {
    sqlite3_finalize(rows);
    return false;
  }
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
    if (auto value = DecodeRow(rows); value && key != nullptr) values.emplace(key, *value);
  }
  sqlite3_finalize(rows);
  return code == SQLITE_DONE;
}

// A store in a read-only directory cannot be opened for writing in WAL mode (SQLite needs to
// create its shared-memory file beside it). Opened read-only, its saved values still show and
// every write is refused, and logged, by SQLite. Without the shared-memory file a read-only
// open needs "immutable", which reads the main file alone.
bool SqliteStore::OpenForReading() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(_file, error)) return false;
  for (const char* parameters : {"mode=ro", "immutable=1"}) {
    const int code = sqlite3_open_v2(FileUri(_file, parameters).c_str(), &_db,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string reason;
    bool empty = false;
    if (code == SQLITE_OK) sqlite3_extended_result_codes(_db, 1);
    // An empty database is refused, because the table its statements need cannot be created
    // read-only.
    if (code == SQLITE_OK && CheckContents(empty, reason) == OpenResult::Opened && !empty &&
        PrepareStatements(reason)) {
      if (const auto identity = CurrentFileIdentity()) {
        _identity = *identity;
        return true;
      }
    }
    // Clears the failed attempt before the next one, and leaves _db null when both fail.
    Close();
  }
  return false;
}

SqliteStore::OpenResult SqliteStore::Failure(int code, const std::string& what,
                                             std::string& reason) const {
  reason = what + ": " + (_db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
  if (MayWait(code)) return OpenResult::Deferred;
  return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
}

// Reads only: a file that turns out not to be ours must be moved aside exactly as it was found.
// The first read of the header is where a file of garbage shows.
SqliteStore::OpenResult SqliteStore::CheckContents(bool& empty, std::string& reason) const {
  std::string check;
  int code = QueryText("PRAGMA quick_check", check);
  if (code != SQLITE_OK) return Failure(code, "integrity check", reason);
  // A sound database answers with the single row "ok". Otherwise the first row describes a
  // problem, and it becomes the reason.
  if (check != "ok") {
    reason = "integrity check: " + check;
    return OpenResult::Damaged;
  }
  std::string schemaEntries;
  code = QueryText("SELECT count(*) FROM sqlite_schema", schemaEntries);
  if (code != SQLITE_OK) return Failure(code, "reading the schema", reason);
  // A file just created has no schema entries; it counts as empty and gets its table in TryOpen.
  empty = schemaEntries == "0";
  if (!empty && !HasExpectedSchema()) {
    // Another program's intact database is reported as damaged too, so that it is moved aside
    // rather than written into.
    reason = "it is not a key-value store of this engine";
    return OpenResult::Damaged;
  }
  return OpenResult::Opened;
}

bool SqliteStore::CreateSchema(std::string& reason) const {
  if (sqlite3_exec(_db, CREATE_SCHEMA, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  reason = std::string("creating the table: ") + sqlite3_errmsg(_db);
  // The script may have stopped after its BEGIN, leaving a transaction open. The result is ignored
  // because there may equally be nothing to roll back.
  sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SqliteStore::HasExpectedSchema() const {
  std::string applicationId;
  if (QueryText("PRAGMA application_id", applicationId) != SQLITE_OK ||
      applicationId != std::to_string(APPLICATION_ID)) {
    return false;
  }
  sqlite3_stmt* columns = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", -1, &columns,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(columns);
    return false;
  }
  std::size_t matched = 0;
  while (sqlite3_step(columns) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
    // The count climbs 1, 2, 3 for key, type, value. A wrong or extra column sets it to 4, where
    // it stays, and a missing one leaves it below 3, so only the exact list passes.
    if (matched < COLUMNS.size() && name != nullptr && COLUMNS[matched] == name)
      ++matched;
    else
      matched = COLUMNS.size() + 1;
  }
  sqlite3_finalize(columns);
  return matched == COLUMNS.size();
}

bool SqliteStore::PrepareStatements(std::string& reason) {
  const std::array<std::pair<sqlite3_stmt**, const char*>, 7> statements = {{
      {&_select, "SELECT type, value FROM kv WHERE key = ?1"},
      {&_exists, "SELECT 1 FROM kv WHERE key = ?1"},
      {&_upsert, UPSERT_SQL},
      {&_clear, CLEAR_SQL},
      {&_begin, "BEGIN IMMEDIATE"},
      {&_commit, "COMMIT"},
      {&_rollback, "ROLLBACK"},
  }};
  for (const auto& [statement, sql] : statements) {
    // The persistent flag tells SQLite that these statements are kept for a long time. If one
    // fails, those already prepared are left for Close.
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
        SQLITE_OK) {
      reason = std::string("preparing \"") + sql + "\": " + sqlite3_errmsg(_db);
      return false;
    }
  }
  return true;
}

// Works at any stage of opening, since SQLite accepts null for both calls, and may be repeated
// because the pointers are cleared. Statements go first: a connection with live statements would
// linger after sqlite3_close_v2.
void SqliteStore::Close() {
  for (sqlite3_stmt** statement :
       {&_select, &_exists, &_upsert, &_clear, &_begin, &_commit, &_rollback}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(_db);
  _db = nullptr;
}

std::optional<std::filesystem::path> SqliteStore::MoveAside(std::string& error) const {
  const std::filesystem::path aside = UnusedDamagedName();
  std::error_code code;
  std::filesystem::rename(_file, aside, code);
  if (code) {
    error = code.message();
    return std::nullopt;
  }
  // The journal files go with it: a stale WAL left beside a new, empty file would be replayed
  // into it.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = _file;
    // Appends to the file name itself, giving "name-wal". The moved copy gets the same suffix, so
    // SQLite can still pair it with the moved database.
    companion += suffix;
    if (!std::filesystem::exists(companion, code)) continue;
    std::filesystem::path companionAside = aside;
    companionAside += suffix;
    std::filesystem::rename(companion, companionAside, code);
    if (code) {
      error = "moved the file but not " + companion.string() + ": " + code.message();
      // The main file has already moved, but reporting failure keeps a new store from being
      // created beside the leftover journal.
      return std::nullopt;
    }
  }
  return aside;
}

std::filesystem::path SqliteStore::UnusedDamagedName() const {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = _file.string() + ".damaged-" + stamp.data();
  std::filesystem::path candidate = base;
  std::error_code error;
  // rename would silently replace an existing file, so an earlier damaged copy from the same
  // second pushes this one to "-2", then "-3".
  for (int copy = 2; std::filesystem::exists(candidate, error); ++copy) {
    candidate = base + '-' + std::to_string(copy);
  }
  return candidate;
}

std::optional<SqliteStore::FileIdentity> SqliteStore::CurrentFileIdentity() const {
  struct stat info {};
  if (::stat(_file.c_str(), &info) != 0) return std::nullopt;
  // The inode number is unique only within its device, so both are needed.
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

bool SqliteStore::CanWrite(const std::string& what) const {
  if (_db == nullptr && !_heldAtOpen) {
    Log::Error("storage: cannot ", what, ": the store at ", _file.string(), " is not open");
    return false;
  }
  const auto identity = CurrentFileIdentity();
  if (!identity || identity->device != _identity.device || identity->inode != _identity.inode) {
    Log::Error("storage: cannot ", what, ": ", _file.string(),
               " was removed or replaced while open");
    return false;
  }
  return true;
}

int SqliteStore::StepWithoutWaiting(sqlite3_stmt* statement) const {
  // With no timeout a locked database answers SQLITE_BUSY at once. The normal timeout is put back
  // straight after the step so that reads still wait.
  sqlite3_busy_timeout(_db, 0);
  const int code = sqlite3_step(statement);
  sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
  sqlite3_reset(statement);
  // The bindings may point into the caller's strings, which need not outlive this call.
  sqlite3_clear_bindings(statement);
  return code;
}

// By the code: a roll-back after the failure has already replaced the connection's message.
bool SqliteStore::Report(int code, const std::string& what) const {
  if (code == SQLITE_DONE) return true;
  Log::Error("storage: cannot ", what, ": ", sqlite3_errstr(code));
  return false;
}

bool SqliteStore::Waiting() const {
  return _queue && !_queue->Empty();
}

StoreWriteQueue& SqliteStore::Queue() {
  // Created at the first write that meets a lock, and then kept. It receives the file's path, not
  // this store's connection.
  if (!_queue) _queue = std::make_unique<StoreWriteQueue>(_file);
  return *_queue;
}

int SqliteStore::QueryText(const char* sql, std::string& text) const {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      text = value == nullptr ? std::string() : value;
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      // A query without rows also counts as success and leaves the caller's text unchanged.
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return code;
}

}  // namespace engine
