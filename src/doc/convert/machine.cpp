/*
 * Describes the current platform, chosen at compile time; only Windows gets a COM runtime.
 */
#include "doc/convert/machine.h"

namespace velmora::convert {

Machine this_machine() {
#if defined(_WIN32)
  return {Platform::Windows, windows_com_runtime()};
#elif defined(__APPLE__)
  return {Platform::MacOs};
#else
  return {};
#endif
}

}  // namespace velmora::convert
