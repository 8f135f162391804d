#include "engine/util/AppIdentity.h"

namespace engine {

// KAVELO_VERSION comes from the build (the project version), so the binary cannot disagree with
// the release it was built as.
AppIdentity::AppIdentity()
    : _version(KAVELO_VERSION), _packageIdentifier(DEFAULT_PACKAGE_IDENTIFIER) {}

}  // namespace engine
