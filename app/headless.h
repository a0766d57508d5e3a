#pragma once

#include "app/options.h"

namespace tessera {

class Library;

// Runs the options' play script against a game built on test doubles, in
// virtual time. Returns the process exit status: 0 passed, 1 an expectation
// failed, 2 a malformed script or a path that is not there.
int runHeadless(const Library& library, const AppOptions& options);

}  // namespace tessera
