// JSON as settings files, model replies and our own protocols use it: members keep their order, and a value
// of an unexpected type is converted rather than refused.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "base/text.h"

namespace velmora {

using Json = nlohmann::ordered_json;

// Nothing when `text` is malformed or nested unreasonably deep. The parser's message is dropped on purpose:
// it quotes the input.
std::optional<Json> parse_json(std::string_view text);

// Nothing when the file is missing, unreadable or malformed, or holds something other than an object.
std::optional<Json> read_json_object(const Path& file);

// Compact unless `indent` is given. Non-ASCII is kept, and ill-formed UTF-8 becomes U+FFFD.
std::string dump_json(const Json& value, int indent = -1);

// The member `key`; null when there is none, or `object` is no object.
const Json& member(const Json& object, std::string_view key);

// False for false, null, 0, "", [] and {}; true for all else, the string "false" included.
bool truth_value(const Json& value);

// A string as it is, nothing for null, and any other value as JSON writes it.
std::string text_form(const Json& value);

// The text form of the member `key`, as engine text.
Text text_member(const Json& object, std::string_view key);

// A number cut towards zero, a boolean as 0 or 1, or a string that holds an integer; saturates.
std::optional<std::int64_t> integer_form(const Json& value);

// A number, a boolean as 0 or 1, or a string that holds a number, "nan" and "inf" included.
std::optional<double> real_form(const Json& value);

}  // namespace velmora
