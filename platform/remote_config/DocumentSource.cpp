#include "platform/remote_config/DocumentSource.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/remote_config/HttpClient.h"

namespace platform {

namespace {

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path + ": " + ec.message();
    return std::nullopt;
  }
  if (size > DocumentSource::MAX_DOCUMENT_BYTES) {
    error =
        path + " is larger than " + std::to_string(DocumentSource::MAX_DOCUMENT_BYTES) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || text.size() > DocumentSource::MAX_DOCUMENT_BYTES) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> DocumentSource::Read(const std::string& source, std::string& error) {
  if (source.find("://") != std::string::npos) {
    return HttpClient::Get(source, MAX_DOCUMENT_BYTES, TIMEOUT, error);
  }
  return ReadFile(source, error);
}

}  // namespace platform
