#include "platform/video/CameraModule.h"

#include "platform/video/QtCameraDriver.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT platform::VideoDriver *suiteCreateCameraDriver()
{
    return new platform::QtCameraDriver;
}

// The loader and the module agree on the entry's type.
static_assert(std::is_same_v<decltype(&suiteCreateCameraDriver), platform::CreateCameraDriver>);
