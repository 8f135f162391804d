/*
 * Chooses the reader by the source's form: text containing "://" goes to HttpClient with a size
 * and time limit, anything else is read as a file with the size limit.
 */
#include "platform/remote_config/DocumentSource.h"

#include "engine/util/TextFile.h"
#include "platform/remote_config/HttpClient.h"

namespace platform {

std::optional<std::string> DocumentSource::Read(const std::string& source, std::string& error) {
  if (source.find("://") != std::string::npos) {
    return HttpClient::Get(source, MAX_DOCUMENT_BYTES, TIMEOUT, error);
  }
  return engine::TextFile::Read(source, error, MAX_DOCUMENT_BYTES);
}

}  // namespace platform
