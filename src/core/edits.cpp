/*
 * Builds the result in one forward pass, copying the source between edits and checking the range
 * of each edit just before using it.
 */
#include "core/edits.h"

#include <stdexcept>

namespace velmora {

Text apply_edits(TextView source, const Edits& edits) {
  Text result;
  Offset done = 0;
  for (const Edit& edit : edits) {
    if (edit.start < done || edit.end < edit.start || edit.end > length(source)) {
      throw std::logic_error("edits overlap or leave the source");
    }
    result.append(slice(source, done, edit.start)).append(edit.text);
    done = edit.end;
  }
  return result.append(slice_from(source, done));
}

}  // namespace velmora
