/*
 * The application's name and version as compile-time strings.
 */
#pragma once

namespace velmora {

inline constexpr const char* APP_NAME = "Velmora";
inline constexpr const char* APP_VERSION = "v1.0.7";

}  // namespace velmora
