/*
 * Holds the version as a string literal, valid throughout the run.
 */
#include "app/Version.h"

namespace app {
const char* version() { return "0.1.0"; }
}
