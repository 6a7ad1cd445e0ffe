// velmora --diagnose: shows how the language model is set up on this machine.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

namespace velmora::jobs {

// `subject` is "arbiter" (asks the model about two sample sentences), "ollama" (starts the server and checks
// it) or "hardware". Says whether all is well; nothing for any other subject.
std::optional<bool> diagnose(std::string_view subject, std::ostream& out);

}  // namespace velmora::jobs
