// COM automation, as far as driving a word processor needs it. Free of Qt, like its Windows side.
// A call that the server or the system refuses throws Error.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace velmora::convert {

using AutomationValue = std::variant<bool, int, std::filesystem::path>;

// Passed by position when it has no name; those come first.
struct AutomationArgument {
  std::string name;
  AutomationValue value;
};

class AutomationObject {
public:
  virtual ~AutomationObject() = default;

  virtual void set(const std::string& property, const AutomationValue& value) = 0;
  // Calls a method or reads a property. Null when the result is no object.
  virtual std::unique_ptr<AutomationObject> call(const std::string& member,
                                                 const std::vector<AutomationArgument>& arguments) = 0;
};

class ComRuntime {
public:
  virtual ~ComRuntime() = default;

  virtual bool is_registered(const std::string& prog_id) = 0;
  // For the calling thread. Its objects must be gone before it uninitializes.
  virtual void initialize() = 0;
  virtual void uninitialize() = 0;
  // A new instance of the server, never one that the user is working in.
  virtual std::unique_ptr<AutomationObject> create(const std::string& prog_id) = 0;
};

// Exists on Windows only.
std::unique_ptr<ComRuntime> windows_com_runtime();

}  // namespace velmora::convert
