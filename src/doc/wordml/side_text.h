// Everything that a package says beside its running text: link targets, alternative texts, watermarks,
// bookmarks, form defaults, chart labels, variables, custom XML, and whatever else may hold a user's words.
#pragma once

#include "doc/wordml/stories.h"

namespace velmora::wordml {

// Adds a line for each value that is free text, since a name or an address may stand there and nowhere else.
void add_side_text(Package& package, TextMap& map);

// Takes what was masked out of all side text. Bookmarks and styles are renamed together with the references
// to them. Fonts, measures and other structure stay, whatever they happen to contain.
void scrub_side_text(Package& package, const MaskedText& masked);

// Whether an original still stands in the side text, in `stories`' references or in the name of a part.
bool side_text_leaks(Package& package, const Stories& stories, const KnownOriginals& originals);

}  // namespace velmora::wordml
