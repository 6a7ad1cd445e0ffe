#pragma once

#include "doc/wordml/package.h"

namespace velmora::wordml {

// Removes what tells who made a document and where, and copies of its content that cannot be masked:
// properties, the list of people, the thumbnail, signatures, the template's path, mail-merge sources and
// encoded copies of shapes. Revisers and commenters become 作者1, 作者2 and so on. A descriptive property
// that a field shows is kept, to be masked like other text.
void clear_metadata(Package& package);

}  // namespace velmora::wordml
