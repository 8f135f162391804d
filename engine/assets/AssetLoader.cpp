#include "engine/assets/AssetLoader.h"

namespace engine {

void AssetLoader::DeliverCompleted() {}

}  // namespace engine
