// The running text of a package: body, tables, headers, footers, notes, comments, building blocks, text
// boxes, equations, and the paragraphs of charts and diagrams.
#pragma once

#include "doc/wordml/package.h"
#include "doc/wordml/text_map.h"

namespace velmora::wordml {

struct Stories {
  // A line for each paragraph as it reads with all changes accepted, and a tab between the cells of a row.
  // What would break up those lines follows each part in lines of its own: text boxes, the arguments of
  // fields, and a paragraph once more as it reads with its deleted or its hidden text.
  TextMap text;
  // The names by which fields refer to bookmarks, styles and properties, a line for each.
  TextMap references;
  // Their other arguments, which are in `text` too.
  TextMap arguments;
};

enum class Reading {
  Everything,
  Visible,  // without deleted and hidden text, field instructions and fallback copies
};

Stories read_stories(Package& package, Reading reading = Reading::Everything);

// Writes the links in fields without percent escapes, which would hide a name and read as percentages.
// `stories` is read again if that changed anything.
void unescape_field_links(Package& package, Stories& stories);

// Whether read_stories() takes the text of this element or attribute.
bool is_story_text(Node node);

}  // namespace velmora::wordml
