#pragma once

namespace Core {

// Makes the start-up and camera components nameable in content files under their class names
// (RootManager, ViewPortHandler, LoadingCamera). Harmless to call again.
void RegisterCoreComponents();

}  // namespace Core
