#pragma once

#include <vector>

#include "doc/pdf/document.h"

namespace velmora::pdf {

// Paints areas of an image, and of its masks, in the colour that prevails in each: that of the paper. The
// areas are shares of the sides, from the bottom left. The image object is changed in place.
void erase_image_areas(Document& document, int object_number, const std::vector<fz_rect>& areas);

}  // namespace velmora::pdf
