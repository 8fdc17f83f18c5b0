#pragma once

#include <functional>

namespace benchsupport {

// Runs `teardown` after the benchmarks, while the application object still
// exists: a fixture kept across benchmarks that owns widgets must be gone
// before it.
void atTeardown(std::function<void()> teardown);

} // namespace benchsupport
