#pragma once

namespace platform {

class VideoDriver;

// The camera module: a shared library the programs load at run time,
// holding QtCameraDriver and Qt Multimedia under it.
inline constexpr char kCameraModuleName[] = "suite_camera";

// What the module exports: a new QtCameraDriver, owned by the caller.
inline constexpr char kCameraModuleEntry[] = "suiteCreateCameraDriver";
using CreateCameraDriver = VideoDriver *(*)();

} // namespace platform
