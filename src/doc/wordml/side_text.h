// Everything that a package says beside its running text: link targets, alternative texts, watermarks,
// bookmarks, form defaults, chart labels, variables, custom XML, and whatever else may hold a user's words.
#pragma once

#include "doc/wordml/stories.h"

namespace velmora::wordml {

enum class Use {
  Structure,  // never a user's words
  Setting,    // not meant for them, so only an unmistakable original counts
  Name,       // an identifier, which cannot hold brackets
  Data,       // a stored value, which may be words or a key
  Prose,
};

struct SideValue {
  Node node;
  Use use = Use::Structure;
};
using SideText = std::vector<SideValue>;

// Without structure, and without the settings that can hold no original.
SideText read_side_text(Package& package);

// Adds a line for each value that is free text, since a name or an address may stand there and nowhere else.
void add_side_text(const SideText& side_text, TextMap& map);

// Takes what was masked out of the side text. Fonts, measures and other structure stay, whatever they happen
// to contain. Bookmarks and styles are renamed, and scrub_references() has the fields follow them.
void scrub_side_text(const SideText& side_text, const MaskedText& masked);
void scrub_references(Package& package, const Stories& stories, const KnownOriginals& originals);

// Whether an original still stands in the side text, in `stories`' references or in the name of a part.
bool side_text_leaks(Package& package, const Stories& stories, const KnownOriginals& originals);

}  // namespace velmora::wordml
