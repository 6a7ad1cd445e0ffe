// The blocks [b0], [b1], … as which a .docx is shown to the review model: the paragraphs of the body, of its
// tables and of the content controls that admit a comment, empty ones included. Headers and notes are not
// among them. The functions that take bytes throw InputError, and their lists are of one length and order.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "doc/wordml/xml.h"

namespace velmora::wordml {

std::vector<Text> extract_body_paragraph_texts(std::string_view docx_bytes);

// Whether the body has text that is in no block.
bool has_text_outside_blocks(std::string_view docx_bytes);

// From 1 on, counted from the page breaks that the file records, both explicit ones and those of Word's last
// layout. A file that no word processor has laid out may have more pages than this says.
std::vector<int> extract_body_paragraph_page_numbers_from_breaks(std::string_view docx_bytes);

// Lays a document out: given the texts of its blocks, the page of each, or nothing. It may throw.
using PageLayout = std::function<std::optional<std::vector<int>>(const std::vector<Text>& texts)>;

// The pages that `layout` gives when it gives one for each block, else those counted from the breaks. What
// the layout throws never reaches the caller.
std::vector<int> extract_body_paragraph_page_numbers(std::string_view docx_bytes,
                                                     const PageLayout& layout = {});
// "第3页".
std::vector<Text> build_body_paragraph_page_labels(std::string_view docx_bytes,
                                                   const PageLayout& layout = {});

std::vector<Node> collect_body_paragraph_elements(Node document_root);

// Within a text box, a phonetic guide, a field or a control of plain text, a comment is not shown or is lost
// when the content is refreshed.
bool admits_no_comment(Node container);

// A run that has text, and where that lies in its paragraph's.
struct RunSpan : Range {
  Node run;
};

// Runs count at any depth, also in a text box. Tabs, breaks, deleted text and field instructions add nothing.
Text paragraph_plain(Node paragraph);
std::vector<RunSpan> list_run_text_spans(Node paragraph);

}  // namespace velmora::wordml
