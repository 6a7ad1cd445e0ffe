#pragma once

#include <memory>

namespace velmora {

template <auto Release>
struct Releaser {
  template <class T>
  void operator()(T* pointer) const {
    Release(pointer);
  }
};

// Owns a C library's object: Handle<xmlDoc, xmlFreeDoc>.
template <class T, auto Release>
using Handle = std::unique_ptr<T, Releaser<Release>>;

}  // namespace velmora
