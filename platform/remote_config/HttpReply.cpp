/*
 * Decodes an HTTP response step by step, however its bytes are split between calls. Add collects
 * bytes in `_pending` until ReadHead finds the blank line, and the headers then decide how the
 * body is read: as chunks, up to Content-Length, or until End. Complete and Refused are final, so
 * later Add and End calls change nothing. The parsing helpers that return false have already
 * called Refuse, so their callers just pass the state on.
 */
#include "platform/remote_config/HttpReply.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {

constexpr std::string_view CRLF = "\r\n";

// tolower needs a value in the unsigned char range, hence the lambda's parameter type; a plain
// negative char would be undefined behaviour.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view TrimFront(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

HttpReply::State HttpReply::Add(std::string_view bytes) {
  if (_state != State::Incomplete) return _state;
  // Only an unchunked body goes straight to `_body`. While the state is Incomplete it holds at
  // most `_maxBodyBytes`, so the room computed here is at least one byte.
  if (_headRead && !_chunked) {
    // One byte past the cap is enough to know the body is too large.
    _body.append(bytes.substr(0, _maxBodyBytes + 1 - _body.size()));
  } else {
    _pending.append(bytes);
  }
  return _headRead ? ReadBody() : ReadHead();
}

HttpReply::State HttpReply::End() {
  if (_state != State::Incomplete) return _state;
  if (!_headRead) return Refuse("no complete response");
  // Reaching this point with a known length or with chunks means that their end was not seen. With
  // neither, the closed connection itself marks the end of the body.
  if (_chunked || _contentLength) return Refuse("the body ended early");
  return Complete();
}

HttpReply::State HttpReply::Refuse(std::string reason) {
  _error = std::move(reason);
  _body.clear();
  _pending.clear();
  return _state = State::Refused;
}

HttpReply::State HttpReply::Complete() {
  _pending.clear();
  return _state = State::Complete;
}

// The cap holds for the head itself, not for what had arrived when its end was looked for:
// a 20 KB head that comes in one read is as refused as one that trickles in.
HttpReply::State HttpReply::ReadHead() {
  std::size_t headEnd = _pending.find("\r\n\r\n");
  if (headEnd == std::string::npos) {
    // The blank line may start as late as MAX_HEADER_BYTES, and three of its four bytes may
    // already be here without a match. So 16387 pending bytes can still become a valid head, but
    // 16388 cannot.
    return _pending.size() > MAX_HEADER_BYTES + 3 ? Refuse("response headers too large")
                                                  : State::Incomplete;
  }
  if (headEnd > MAX_HEADER_BYTES) return Refuse("response headers too large");
  if (!ParseHead(std::string_view(_pending).substr(0, headEnd))) return _state;
  _headRead = true;
  // Chunked coding takes precedence over Content-Length, so an announced length is not weighed
  // when both are present.
  if (_contentLength && *_contentLength > _maxBodyBytes && !_chunked) {
    return Refuse("body larger than " + std::to_string(_maxBodyBytes) + " bytes");
  }
  // Bytes after the head already belong to the body. They are copied out before `_pending` is
  // cleared, since Add may append to it again. Add runs even when nothing is left, so
  // "Content-Length: 0" completes at once.
  std::string rest = _pending.substr(headEnd + 4);
  _pending.clear();
  return Add(rest);
}

// `head` comes without its closing blank line, so the last header has no CRLF after it; finding
// none ends the loop once that header is parsed.
bool HttpReply::ParseHead(std::string_view head) {
  std::size_t lineEnd = head.find(CRLF);
  if (!ParseStatus(head.substr(0, lineEnd))) return false;
  while (lineEnd != std::string_view::npos) {
    head.remove_prefix(lineEnd + CRLF.size());
    lineEnd = head.find(CRLF);
    if (!ParseHeader(head.substr(0, lineEnd))) return false;
  }
  return true;
}

// "HTTP/1.x 200" and then a reason or nothing: exactly three digits, so "2000" is no 200.
bool HttpReply::ParseStatus(std::string_view line) {
  constexpr std::size_t CODE_AT = 9;
  constexpr std::size_t CODE_DIGITS = 3;
  bool shaped = line.starts_with("HTTP/1.") && line.size() >= CODE_AT + CODE_DIGITS &&
                line[CODE_AT - 1] == ' ' && AllDigits(line.substr(CODE_AT, CODE_DIGITS)) &&
                (line.size() == CODE_AT + CODE_DIGITS || line[CODE_AT + CODE_DIGITS] == ' ');
  if (!shaped) {
    Refuse("not an HTTP response");
    return false;
  }
  std::string_view code = line.substr(CODE_AT, CODE_DIGITS);
  if (code != "200") {
    Refuse("the server answered " + std::string(code));
    return false;
  }
  return true;
}

bool HttpReply::ParseHeader(std::string_view line) {
  std::size_t colon = line.find(':');
  // A line without a colon is skipped and does not refuse the reply.
  if (colon == std::string_view::npos) return true;
  std::string name = Lower(line.substr(0, colon));
  std::string_view value = TrimFront(line.substr(colon + 1));
  if (name == "content-length") {
    std::size_t length = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    std::string_view rest(end, static_cast<std::size_t>(value.data() + value.size() - end));
    // Only blanks may follow the number: "12 " is accepted, "12, 12" is not. A negative or
    // overflowing number fails in from_chars. If the header is repeated, the last value counts.
    if (ec != std::errc() || !TrimFront(rest).empty()) {
      Refuse("bad Content-Length");
      return false;
    }
    _contentLength = length;
  } else if (name == "transfer-encoding" && Lower(value).find("chunked") != std::string::npos) {
    _chunked = true;
  }
  return true;
}

HttpReply::State HttpReply::ReadBody() {
  return _chunked ? ReadChunks() : ReadSizedBody();
}

HttpReply::State HttpReply::ReadSizedBody() {
  // Tested before the cap because Add may store one byte too many. With a cap and a length of 10
  // and 11 bytes received, the body is cut to 10 and completes; the other order would refuse it.
  if (_contentLength && _body.size() >= *_contentLength) {
    _body.resize(*_contentLength);
    return Complete();
  }
  if (_body.size() > _maxBodyBytes) {
    return Refuse("body larger than " + std::to_string(_maxBodyBytes) + " bytes");
  }
  return State::Incomplete;
}

// One read can bring several chunks, so this goes on until a chunk is still partial or the reply
// ends.
HttpReply::State HttpReply::ReadChunks() {
  bool progressed = true;
  while (_state == State::Incomplete && progressed) {
    progressed = false;
    ReadOneChunk(progressed);
  }
  return _state;
}

// One "<hex size>[;extension]\r\n<data>\r\n" off the front of what is pending. The size is
// weighed against the room left in the body before any arithmetic is done with it, so a size
// near 2^64 is refused instead of wrapping the bounds.
HttpReply::State HttpReply::ReadOneChunk(bool& progressed) {
  std::size_t lineEnd = _pending.find(CRLF);
  if (lineEnd == std::string::npos) {
    return _pending.size() > MAX_CHUNK_LINE_BYTES ? Refuse("bad chunked body") : State::Incomplete;
  }
  std::optional<std::size_t> size = ChunkSize(std::string_view(_pending).substr(0, lineEnd));
  if (!size) return Refuse("bad chunked body");
  if (*size > _maxBodyBytes - _body.size()) {
    return Refuse("body larger than " + std::to_string(_maxBodyBytes) + " bytes");
  }
  std::size_t dataAt = lineEnd + CRLF.size();
  // The chunk stays whole in `_pending` until its closing CRLF is there, and its size line is
  // parsed again on the next call. For "5\r\nhello\r\n" the data starts at 3, the CRLF is at 8,
  // and 10 bytes are erased.
  if (_pending.size() - dataAt < *size + CRLF.size()) return State::Incomplete;
  if (std::string_view(_pending).substr(dataAt + *size, CRLF.size()) != CRLF) {
    return Refuse("bad chunked body");
  }
  if (*size == 0) return Complete();
  _body.append(_pending, dataAt, *size);
  _pending.erase(0, dataAt + *size + CRLF.size());
  progressed = true;
  return State::Incomplete;
}

// Hexadecimal without a prefix: "1A;name=value" gives 26, while "0x5" stops after the 0 and is
// refused because "x" is no ";".
std::optional<std::size_t> HttpReply::ChunkSize(std::string_view line) {
  if (line.size() > MAX_CHUNK_LINE_BYTES) return std::nullopt;
  std::size_t size = 0;
  auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
  if (ec != std::errc()) return std::nullopt;
  std::string_view rest = TrimFront(line.substr(static_cast<std::size_t>(end - line.data())));
  if (!rest.empty() && rest.front() != ';') return std::nullopt;
  return size;
}

}  // namespace platform
