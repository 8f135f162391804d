#pragma once

namespace platform {

// The orientation an app-open ad is loaded for; AutoRotation follows the device.
enum class ScreenOrientation { AutoRotation, Portrait, Landscape };

}  // namespace platform
