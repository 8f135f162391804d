/*
 * Runs DesktopRemoteConfig against a real loopback server, files and addresses that cannot answer,
 * and checks its status, values and warnings. A fetch is asked for with FetchAsync, its
 * continuation runs when the main-thread queue is drained, and fetched values replace the defaults
 * only after ActivateAsync. The tests therefore keep to that order: defaults, fetch, drain,
 * activate, read. One test calls HttpClient directly to see the decoded body itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/util/LogCapture.h"
#include "engine/util/TempDirectory.h"
#include "platform/LoopbackHttpServer.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/remote_config/DesktopRemoteConfig.h"
#include "platform/remote_config/DocumentSource.h"
#include "platform/remote_config/HttpClient.h"

namespace platform {
namespace {

// Runs the main-thread queue until the fetch's continuation has run (bounded: the reads
// themselves time out after DocumentSource::TIMEOUT).
FetchStatus FetchAndWait(DesktopRemoteConfig& config, MainThreadQueue& queue,
                         std::chrono::seconds expiration = std::chrono::seconds(0)) {
  bool done = false;
  config.FetchAsync(expiration, [&] { done = true; });
  EXPECT_FALSE(done) << "the continuation never runs inside the request";
  // Twice the read timeout, so a fetch that fails by timing out can still deliver its failure
  // before the helper gives up.
  auto giveUp = std::chrono::steady_clock::now() + DocumentSource::TIMEOUT * 2;
  while (!done && std::chrono::steady_clock::now() < giveUp) {
    // The continuation runs inside this call, on the test's own thread, so done needs no lock. The
    // short sleep leaves the fetch time to work without a busy loop.
    queue.Drain();
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(done);
  return config.LastFetchStatus();
}

// Holds the queue a config posts its outcomes to. Tests create it before the config and drain the
// same queue to receive them.
struct Fixture {
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
};

TEST(RemoteConfigFetch, HttpDocumentBecomesTheValuesOnceActivated) {
  LoopbackHttpServer server(LoopbackHttpServer::Ok(
      R"({"level_show_rate":" 5, 12 ,30","Time_ResumeGame":20,"flag":true,"none":null})"));
  Fixture f;
  DesktopRemoteConfig config(server.Url(), false, f.queue);
  // One default shares its key with the document and one does not, so the test can tell replacing
  // from keeping.
  config.SetDefaultsAsync({{"Time_ResumeGame", std::int64_t{15}}, {"other", 1.5}});

  ASSERT_EQ(FetchAndWait(config, *f.queue), FetchStatus::Success);
  EXPECT_EQ(config.GetValue("Time_ResumeGame"), "15") << "fetched values wait for activation";
  config.ActivateAsync();
  // Text comes through with its blanks untouched, while the number 20 and the flag true are read
  // back as the texts "20" and "true".
  EXPECT_EQ(config.GetValue("level_show_rate"), " 5, 12 ,30");
  EXPECT_EQ(config.GetValue("Time_ResumeGame"), "20");
  EXPECT_EQ(config.GetValue("flag"), "true");
  EXPECT_EQ(config.GetValue("other"), "1.5") << "a key the server lacks keeps its default";
  EXPECT_EQ(config.GetValue("none"), "") << "null is no value";
  EXPECT_EQ(config.GetValue("missing"), "");
}

TEST(RemoteConfigFetch, BadAnswersFailTheFetchAndKeepEarlierValues) {
  // The quotes, key and braces add 8 bytes to a value that already fills the limit, so the
  // document is over by exactly those 8.
  const std::string big =
      "{\"k\":\"" + std::string(DocumentSource::MAX_DOCUMENT_BYTES, 'x') + "\"}";
  const std::string chunkedBig = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + [&] {
    std::string body;
    // 80 chunks of 0x400 bytes make 81920, above 64 KiB (65536). No length is announced, so the
    // excess shows only as the chunks add up.
    for (int i = 0; i < 80; ++i) {
      body += "400\r\n" + std::string(0x400, 'y') + "\r\n";
    }
    return body + "0\r\n\r\n";
  }();
  struct Case {
    const char* what;
    std::string response;
  } cases[] = {
      {"not JSON", LoopbackHttpServer::Ok("<html>hello</html>", "text/html")},
      {"JSON but not an object", LoopbackHttpServer::Ok("[1,2,3]")},
      {"larger than 64 KiB", LoopbackHttpServer::Ok(big)},
      {"chunked, larger than 64 KiB", chunkedBig},
      {"server error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"},
      {"not HTTP", "hello\r\n\r\n"},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackHttpServer server(c.response);
    Fixture f;
    DesktopRemoteConfig config(server.Url(), false, f.queue);
    config.SetDefaultsAsync({{"k", std::string("default")}});
    EXPECT_EQ(FetchAndWait(config, *f.queue), FetchStatus::Failure);
    // Activating after a failure must change nothing. The key is the one the oversized documents
    // use, so a document wrongly accepted would replace "default" here.
    config.ActivateAsync();
    EXPECT_EQ(config.GetValue("k"), "default");
  }
}

// The chunk sizes match their pieces: 5 bytes for {"a": and 4 for "b"}, joined without the size
// lines or line ends.
TEST(RemoteConfigFetch, ChunkedAnswerIsDecoded) {
  LoopbackHttpServer server(
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: "
      "chunked\r\n\r\n5\r\n{\"a\":\r\n4\r\n\"b\"}\r\n0\r\n\r\n");
  std::string error;
  auto body = HttpClient::Get(server.Url(), 1024, std::chrono::seconds(5), error);
  ASSERT_TRUE(body) << error;
  EXPECT_EQ(*body, "{\"a\":\"b\"}");
}

// Offline or without a source the defaults are meant to apply: the fetch fails quietly. A fetch
// that was tried and failed is worth a warning.
TEST(RemoteConfigFetch, NoSourceOfflineOrNobodyListeningFail) {
  int closedPort = 0;
  {
    // Binding and then destroying a server yields a port number that was just free and has no
    // listener any more. The zero lifetime lets its thread finish at once.
    LoopbackHttpServer gone(LoopbackHttpServer::Ok("{}"), std::chrono::milliseconds(0));
    closedPort = gone.Port();
  }
  const std::string nobody = "http://127.0.0.1:" + std::to_string(closedPort) + "/c.json";
  struct Case {
    const char* what;
    std::string source;
    bool offline;
    // Every row ends in Failure, so the count is what tells a fetch that was not tried (0) from
    // one that was tried and failed (1). The offline row uses the same dead address as the next
    // one for that reason.
    std::size_t warnings;
  } cases[] = {
      {"no source", "", false, 0},
      {"offline", nobody, true, 0},
      {"nobody listening", nobody, false, 1},
      {"https", "https://127.0.0.1/c.json", false, 1},
      {"missing file", "/nonexistent/remote.json", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // Created before the config, so that it is already capturing when the fetch logs.
    LogCapture log;
    DesktopRemoteConfig config(c.source, c.offline, f.queue);
    EXPECT_EQ(FetchAndWait(config, *f.queue), FetchStatus::Failure);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), c.warnings);
  }
}

TEST(RemoteConfigFetch, FileSourceAndItsSizeCap) {
  TempDirectory dir;
  auto write = [&](const char* name, const std::string& text) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is handed to a config.
    std::ofstream(dir.Path() / name) << text;
    return (dir.Path() / name).string();
  };
  Fixture f;
  DesktopRemoteConfig good(write("good.json", R"({"AdSetting_ResumeGame":"0"})"), false, f.queue);
  ASSERT_EQ(FetchAndWait(good, *f.queue), FetchStatus::Success);
  good.ActivateAsync();
  EXPECT_EQ(good.GetValue("AdSetting_ResumeGame"), "0");

  std::string big = "{\"k\":\"" + std::string(DocumentSource::MAX_DOCUMENT_BYTES, 'x') + "\"}";
  DesktopRemoteConfig tooBig(write("big.json", big), false, f.queue);
  EXPECT_EQ(FetchAndWait(tooBig, *f.queue), FetchStatus::Failure);
}

// Lockstep: a settled fetch has posted its outcome, so the very next drain delivers it, on
// the frame after the request whatever the server's pace.
TEST(RemoteConfigFetch, ASettledFetchCompletesAtTheNextDrain) {
  LoopbackHttpServer server(LoopbackHttpServer::Ok(R"({"k":"v"})"));
  Fixture f;
  DesktopRemoteConfig config(server.Url(), false, f.queue);
  bool done = false;
  config.FetchAsync(std::chrono::seconds(0), [&] { done = true; });
  // Without this wait the single drain below could come before the outcome has been posted, and
  // done would still be false.
  config.Settle();
  f.queue->Drain();
  EXPECT_TRUE(done);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
}

TEST(RemoteConfigFetch, AFetchAskedForWhileOneRunsCompletesWithIt) {
  LoopbackHttpServer server(LoopbackHttpServer::Ok(R"({"k":"v"})"));
  Fixture f;
  DesktopRemoteConfig config(server.Url(), false, f.queue);
  int first = 0;
  config.FetchAsync(std::chrono::seconds(0), [&] { ++first; });
  // The second request is made before any drain, so the first is still open; both continuations
  // must run while the server sees one connection.
  EXPECT_EQ(FetchAndWait(config, *f.queue), FetchStatus::Success);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(server.Served(), 1);
  // The last fetch is far younger than 3600 seconds, so it still succeeds but the server's count
  // must not rise.
  EXPECT_EQ(FetchAndWait(config, *f.queue, std::chrono::seconds(3600)), FetchStatus::Success);
  EXPECT_EQ(server.Served(), 1) << "a young enough fetch is served from the cache";
}

}  // namespace
}  // namespace platform
