/*
 * Reads the paragraphs of a .docx body and derives their texts, run offsets and page numbers. One
 * recursive walk picks the paragraphs, and the lists with an entry for each paragraph follow its
 * order, so they can be matched by index. Page numbers come from a supplied layout when it yields
 * one for each paragraph, else from counting the breaks recorded in the file.
 */
#include "doc/wordml/body_blocks.h"

#include "doc/wordml/package.h"

namespace velmora::wordml {
namespace {

struct PageBreaks {
  bool before_text = false;
  bool after_text = false;
};

// Paragraphs are not descended into, so one nested in another, as in a text box, gets no entry of
// its own; its text counts towards the outer one.
void collect_paragraphs(Node container, std::vector<Node>& paragraphs) {
  for (const Node child : container.children()) {
    if (child.is(Ns::W, "p")) paragraphs.push_back(child);
    if (child.is(Ns::W, {"tbl", "tr", "tc", "sdt", "sdtContent", "customXml"}) && !admits_no_comment(child)) {
      collect_paragraphs(child, paragraphs);
    }
  }
}

// Takes only direct `t` children, so the text of a run nested in another run is counted once when
// a whole subtree is walked.
Text run_text(Node element) {
  Text text;
  if (!element.is(Ns::W, "r")) return text;
  for (const Node piece : element.children(Ns::W, "t")) text += piece.text();
  return text;
}

bool is_page_boundary(Node element) {
  const auto word = [&](std::string_view name) {
    return to_lower(trim(element.attribute(Ns::W, name).text()));
  };
  if (element.is(Ns::W, "br")) return word("type") == U"page";
  if (element.is(Ns::W, "type") && element.parent().is(Ns::W, "sectPr")) {
    return equals_any(word("val"), {U"nextpage", U"oddpage", U"evenpage"});
  }
  return element.is(Ns::W, "lastRenderedPageBreak");
}

PageBreaks paragraph_page_break_pre_post(Node paragraph) {
  PageBreaks breaks;
  bool seen_text = false;
  for (const Node element : paragraph.subtree()) {
    // Breaks before the first non-empty text go to before_text, later ones to after_text; several
    // on one side count once.
    seen_text = seen_text || (element.is(Ns::W, "t") && !element.value().empty());
    if (is_page_boundary(element)) (seen_text ? breaks.after_text : breaks.before_text) = true;
  }
  return breaks;
}

template <class Read>
auto read_blocks(std::string_view docx_bytes, Read read) {
  Package package(docx_bytes);
  // `read` must return values that do not depend on the package, which is gone when this returns.
  std::vector<decltype(read(Node()))> results;
  for (const Node paragraph : collect_body_paragraph_elements(package.root(package.main_part()))) {
    results.push_back(read(paragraph));
  }
  return results;
}

}  // namespace

bool admits_no_comment(Node container) {
  const Node control = container.child(Ns::W, "sdtPr");
  return container.is(Ns::W, {"r", "fldSimple"}) || control.child(Ns::W, "text") ||
         control.child(Ns::W, "dataBinding");
}

std::vector<Node> collect_body_paragraph_elements(Node document_root) {
  std::vector<Node> paragraphs;
  collect_paragraphs(document_root.child(Ns::W, "body"), paragraphs);
  return paragraphs;
}

Text paragraph_plain(Node paragraph) {
  Text text;
  for (const Node element : paragraph.subtree()) text += run_text(element);
  return text;
}

std::vector<RunSpan> list_run_text_spans(Node paragraph) {
  std::vector<RunSpan> spans;
  Offset end = 0;
  // The same walk as in paragraph_plain, so the offsets index its result: runs 甲方, an empty one
  // and 乙 give {0, 2} and {2, 3}.
  for (const Node element : paragraph.subtree()) {
    const Offset start = end;
    end += length(run_text(element));
    if (end > start) spans.push_back({{start, end}, element});
  }
  return spans;
}

std::vector<Text> extract_body_paragraph_texts(std::string_view docx_bytes) {
  return read_blocks(docx_bytes, paragraph_plain);
}

bool has_text_outside_blocks(std::string_view docx_bytes) {
  Package package(docx_bytes);
  const Node root = package.root(package.main_part());
  std::size_t in_blocks = 0;
  for (const Node paragraph : collect_body_paragraph_elements(root))
    in_blocks += compact(paragraph_plain(paragraph)).size();
  // Text in containers that collect_paragraphs skips shows up only in the body's total: 100
  // characters against 90 in blocks gives true.
  return compact(paragraph_plain(root.child(Ns::W, "body"))).size() > in_blocks;
}

std::vector<int> extract_body_paragraph_page_numbers_from_breaks(std::string_view docx_bytes) {
  std::vector<int> pages;
  int page = 1;
  bool follows_break = false;
  // A break that closes the first of three paragraphs and is recorded again in the second gives 1,
  // 2, 2, since both signs together advance the page once.
  for (const PageBreaks breaks : read_blocks(docx_bytes, paragraph_page_break_pre_post)) {
    // A break that ends one paragraph is recorded again at the start of the next.
    if (breaks.before_text || follows_break) ++page;
    pages.push_back(page);
    follows_break = breaks.after_text;
  }
  return pages;
}

std::vector<int> extract_body_paragraph_page_numbers(std::string_view docx_bytes, const PageLayout& layout) {
  const std::vector<Text> texts = extract_body_paragraph_texts(docx_bytes);
  if (layout && !texts.empty()) {
    try {
      // A list of another length could not be matched to the paragraphs by index, so such a layout
      // is dropped.
      if (auto pages = layout(texts); pages && pages->size() == texts.size()) return *std::move(pages);
    } catch (const std::exception&) {
      // The breaks that the file records are the next best thing.
    }
  }
  return extract_body_paragraph_page_numbers_from_breaks(docx_bytes);
}

std::vector<Text> build_body_paragraph_page_labels(std::string_view docx_bytes, const PageLayout& layout) {
  std::vector<Text> labels;
  for (const int page : extract_body_paragraph_page_numbers(docx_bytes, layout)) {
    labels.push_back(concat(U"第", integer_text(page), U"页"));
  }
  return labels;
}

}  // namespace velmora::wordml
