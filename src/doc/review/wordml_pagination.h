// The page on which each paragraph of a .docx stands, as LibreOffice lays the document out. Word's own page
// breaks are often missing from a file, or too few, so the breaks it records tell the pages only roughly.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "doc/convert/machine.h"

namespace velmora::review {

// From 1 on, one for each of `texts` (the paragraphs' plain texts, in order): the page where its text begins
// in a PDF that LibreOffice makes of a copy in a private folder. Nothing when LibreOffice is missing, fails,
// takes over a minute, or lays out too little of the text where it can be found. Blocks; may throw Error.
std::optional<std::vector<int>> extract_paragraph_pages_from_bytes(
    std::string_view docx_bytes, const std::vector<Text>& texts,
    const convert::Machine& machine = convert::this_machine());

// Finds the paragraphs, in order, in the texts of the laid-out pages, passing over what stands between them
// (running headers, page numbers, notes). A blank paragraph stays where the one before it ends. Nothing when
// fewer than half of those with text are found.
std::optional<std::vector<int>> place_paragraphs_on_pages(const std::vector<Text>& page_texts,
                                                          const std::vector<Text>& texts);

}  // namespace velmora::review
