#pragma once

#include "app/options.h"
#include "platform/services.h"

namespace tessera {

class DesktopLifecycle;

// The real services of the desktop build. `lifecycle` is set when the maker
// runs, for the window loop to raise its events on.
ServiceMaker desktopServices(const AppOptions& options, DesktopLifecycle** lifecycle);

}  // namespace tessera
