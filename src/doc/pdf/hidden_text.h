// What a PDF holds beside its pages: properties, attachments, bookmarks, notes, fields and links.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "doc/pdf/content.h"

namespace velmora::pdf {

// Removes what can hold any text and cannot be masked: properties, authors, attachments, scripts, signatures,
// thumbnails and the private data of programs. Returns warnings for what the user might miss.
std::vector<std::string> remove_unmaskable(Document& document);

// Empties the forms and pages that the file keeps without drawing them.
void empty_undrawn_streams(Document& document, const Content& content);

struct StoredString {
  enum class Kind {
    Identifier,  // of a field or a destination, which must stay the same wherever it is used
    Prose,
    FieldValue,
  };

  pdf_obj* container = nullptr;
  int index = 0;  // of the member or element
  Kind kind = Kind::Identifier;
  Text text;
};

// Every string that a person may have written. They refer into the document.
std::vector<StoredString> stored_strings(const Document& document);

void replace_string(Document& document, const StoredString& string, TextView text);

// Renames destinations and the states of buttons, both where they are defined and where they are used.
void rewrite_chosen_names(Document& document, const std::function<Text(TextView)>& rewrite);

}  // namespace velmora::pdf
