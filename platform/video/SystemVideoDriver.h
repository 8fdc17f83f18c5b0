#pragma once

#include "platform/video/VideoDriver.h"

#include <memory>

namespace platform {

// The driver the programs use: the system's cameras, from the camera module
// beside the executable. Qt Multimedia and the sound and network libraries
// under it are loaded when a capture window first asks for its driver, not
// at every start of the program. Without the module the driver lists no
// device, and the capture window says "No Driver" as on a machine without
// a camera.
std::unique_ptr<VideoDriver> createSystemVideoDriver();

// The same from the camera module in `folder`.
std::unique_ptr<VideoDriver> loadVideoDriver(const QString &folder);

} // namespace platform
