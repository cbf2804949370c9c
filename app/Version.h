#pragma once

namespace app {
// The game's version, shown by --help and --version.
const char* version();
}
