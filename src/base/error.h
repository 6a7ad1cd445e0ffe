// The failures that Velmora expects. A programmer's error is a std::logic_error, never one of these.
#pragma once

#include <stdexcept>

namespace velmora {

// A job cannot go on. what() is UTF-8 and fit to show to the user; it never quotes a document or a key.
class Error : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The input is at fault: a broken, encrypted, oversized or unsupported file, or a malformed request.
class InputError : public Error {
public:
  using Error::Error;
};

}  // namespace velmora
