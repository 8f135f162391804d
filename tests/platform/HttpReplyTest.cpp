/*
 * Checks HttpReply against literal server replies: a good one must give its exact body, a bad one
 * the exact text of its refusal. Each table row runs twice, with the bytes added in one piece and
 * then singly, and both runs must end alike. The outcome is judged only after End(), because a
 * body without a length is complete only when the input stops.
 */
#include "platform/remote_config/HttpReply.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"

namespace platform {
namespace {

// The refusal texts below spell out 1024, and the oversized rows are chosen to exceed it, so a new
// cap means changing those rows too.
constexpr std::size_t MAX_BODY = 1024;

struct Case {
  const char* what;
  std::string reply;
  // The body, or nothing for a refusal.
  const char* body;
  // Compared as a whole, and only when body is null; accepted rows leave it out.
  const char* error = "";
};
// GoogleTest finds this through the namespace of Case, so it must stay beside the type; failures
// then show the row's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

// Each header passed in must bring its own line end, since the last "\r\n" here is the blank line
// that closes the head. Head("200") gives "HTTP/1.1 200\r\n\r\n".
std::string Head(const std::string& status, const std::string& headers = "") {
  return "HTTP/1.1 " + status + "\r\n" + headers + "\r\n";
}

const std::string CHUNKED = "Transfer-Encoding: chunked\r\n";

// Feeds the reply whole, or a byte at a time: a server may split it anywhere.
HttpReply::State Feed(HttpReply& reply, const std::string& bytes, bool byteByByte) {
  if (!byteByByte) {
    reply.Add(bytes);
  } else {
    // The view covers the loop's own copy of the byte, so it is valid only during this call.
    for (char c : bytes) reply.Add(std::string_view(&c, 1));
  }
  return reply.End();
}

class HttpReplyTest : public ::testing::TestWithParam<Case> {};

TEST_P(HttpReplyTest, ReadsTheBodyOrRefusesWithAReason) {
  const Case& c = GetParam();
  for (bool byteByByte : {false, true}) {
    SCOPED_TRACE(byteByByte ? "a byte at a time" : "in one piece");
    // A new parser for each pass, so that nothing from the first feeding reaches the second.
    HttpReply reply(MAX_BODY);
    HttpReply::State state = Feed(reply, c.reply, byteByByte);
    if (c.body) {
      ASSERT_EQ(state, HttpReply::State::Complete) << reply.Error();
      EXPECT_EQ(reply.Body(), c.body);
    } else {
      ASSERT_EQ(state, HttpReply::State::Refused);
      EXPECT_EQ(reply.Error(), c.error);
      // A refusal must not expose the part already read, such as the "ab" of the chunks cut short.
      EXPECT_EQ(reply.Body(), "");
    }
  }
}

// The size rows cover different limits. The first huge chunk size still fits in 64 bits, where
// adding it to a count could wrap round to a small number; the second does not fit at all. The two
// 0x300 chunks are 768 bytes each, below the cap alone but 1536 together.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpReplyTest,
    ::testing::Values(
        Case{"a sized body", Head("200 OK", "Content-Length: 4\r\n") + "{}{}extra", "{}{}"},
        Case{"a body up to the end", Head("200 OK") + "{\"a\":1}", "{\"a\":1}"},
        Case{"chunks with an extension",
             Head("200 OK", CHUNKED) + "3;x=y\r\n{\"a\r\n4\r\n\":1}\r\n0\r\n\r\n", "{\"a\":1}"},
        Case{"a status with no reason", Head("200") + "ok", "ok"},
        Case{"a chunk size near 2^64",
             Head("200 OK", CHUNKED) + "FFFFFFFFFFFFFFEC\r\nab\r\n0\r\n\r\n", nullptr,
             "body larger than 1024 bytes"},
        Case{"a chunk size past 2^64",
             Head("200 OK", CHUNKED) + "1FFFFFFFFFFFFFFFFFF\r\nab\r\n0\r\n\r\n", nullptr,
             "bad chunked body"},
        Case{"chunks adding up past the cap",
             Head("200 OK", CHUNKED) + "300\r\n" + std::string(0x300, 'a') + "\r\n300\r\n" +
                 std::string(0x300, 'b') + "\r\n0\r\n\r\n",
             nullptr, "body larger than 1024 bytes"},
        Case{"a chunk without its line end", Head("200 OK", CHUNKED) + "2\r\nabc\r\n0\r\n\r\n",
             nullptr, "bad chunked body"},
        Case{"a chunk size that is not hex", Head("200 OK", CHUNKED) + "zz\r\nab\r\n0\r\n\r\n",
             nullptr, "bad chunked body"},
        Case{"a chunk size line that never ends", Head("200 OK", CHUNKED) + std::string(300, '0'),
             nullptr, "bad chunked body"},
        Case{"chunks cut short", Head("200 OK", CHUNKED) + "5\r\nab", nullptr,
             "the body ended early"},
        Case{"status 2000", Head("2000 OK") + "{}", nullptr, "not an HTTP response"},
        Case{"status 20", Head("20 OK") + "{}", nullptr, "not an HTTP response"},
        Case{"status 404", Head("404 Not Found") + "{}", nullptr, "the server answered 404"},
        Case{"not HTTP", "hello\r\n\r\n", nullptr, "not an HTTP response"},
        Case{"no end of the head", "HTTP/1.1 200 OK\r\n", nullptr, "no complete response"},
        Case{"a 20 KB head",
             Head("200 OK", "X-Padding: " + std::string(20 * 1024, 'p') + "\r\n") + "{}", nullptr,
             "response headers too large"},
        Case{"a Content-Length over the cap", Head("200 OK", "Content-Length: 2000\r\n") + "{}",
             nullptr, "body larger than 1024 bytes"},
        Case{"a Content-Length that is no number",
             Head("200 OK", "Content-Length: 12abc\r\n") + "{}", nullptr, "bad Content-Length"},
        Case{"a Content-Length near 2^64",
             Head("200 OK", "Content-Length: 18446744073709551615\r\n") + "{}", nullptr,
             "body larger than 1024 bytes"},
        Case{"a sized body cut short", Head("200 OK", "Content-Length: 10\r\n") + "{}", nullptr,
             "the body ended early"},
        Case{"a body up to the end over the cap", Head("200 OK") + std::string(MAX_BODY + 1, 'x'),
             nullptr, "body larger than 1024 bytes"}),
    NameFromWhat());

}  // namespace
}  // namespace platform
