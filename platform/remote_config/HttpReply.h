#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads one HTTP/1.1 response as its bytes arrive, without trusting any of them: the head is
// capped, the status must be exactly "200", and the body (Content-Length, chunked, or up to the
// end of the connection) never grows past `maxBodyBytes`, whatever sizes the server announces.
// Every way a reply can be wrong ends in Refused with a reason; nothing throws.
class HttpReply {
 public:
  // Headers larger than this are not a configuration server's.
  static constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;

  enum class State { Incomplete, Complete, Refused };

  explicit HttpReply(std::size_t maxBodyBytes) : _maxBodyBytes(maxBodyBytes) {}

  // Takes the next bytes of the connection.
  State Add(std::string_view bytes);
  // The server closed the connection.
  State End();

  [[nodiscard]] State Current() const { return _state; }
  [[nodiscard]] bool HeadRead() const { return _headRead; }
  // The decoded body, once Complete.
  [[nodiscard]] const std::string& Body() const { return _body; }
  // Why it was refused.
  [[nodiscard]] const std::string& Error() const { return _error; }

 private:
  // Longer than any chunk-size line a server sends ("FFFFFFFF;name=value").
  static constexpr std::size_t MAX_CHUNK_LINE_BYTES = 256;

  State Refuse(std::string reason);
  State Complete();
  State ReadHead();
  bool ParseHead(std::string_view head);
  bool ParseStatus(std::string_view line);
  bool ParseHeader(std::string_view line);
  State ReadBody();
  State ReadSizedBody();
  State ReadChunks();
  State ReadOneChunk(bool& progressed);
  std::optional<std::size_t> ChunkSize(std::string_view line);

  std::size_t _maxBodyBytes;
  State _state = State::Incomplete;
  bool _headRead = false;
  std::optional<std::size_t> _contentLength;
  bool _chunked = false;
  // Bytes received and not yet consumed: the head until it is read, then undecoded chunks.
  std::string _pending;
  std::string _body;
  std::string _error;
};

}  // namespace platform
