#include "doc/wordml/text_map.h"

#include <QByteArray>
#include <map>

#include "base/invisible.h"
#include "doc/undeclared_encoding.h"

namespace velmora::wordml {
namespace {

bool is_link_target(Node node) {
  if (node.name() == "href") return node.is_attribute() && contains(node.text(), U"%");
  return node.name() == "Target" && node.parent().attribute("TargetMode").value() == "External";
}

// A masked link leads nowhere, so only its placeholders are kept: the rest of a path may still be telling.
// They are escaped into a relative reference, since "http://[网址1]" is no valid URI.
Text dead_link(TextView target) {
  Text placeholders;
  for (const Match& found : RE_ANY_NUMBERED_PLACEHOLDER.find_all(target)) placeholders += found.text();
  const std::string kept = to_utf8(placeholders.empty() ? target : placeholders);
  return from_utf8(QByteArray::fromStdString(kept).toPercentEncoding().toStdString());
}

// Quantities are masked character by character, and each character keeps its own formatting.
bool maps_one_to_one(const Edit& edit) {
  return length(edit.text) == edit.length() && !contains(edit.text, U"[");
}

}  // namespace

Text read_node(Node node) {
  if (node.is(Ns::W, "noBreakHyphen")) return U"-";
  return is_link_target(node) ? without_percent_escapes(node.text()) : node.text();
}

void write_node(Node node, TextView text) {
  if (is_link_target(node)) {
    node.set_text(dead_link(text));
    return;
  }
  if (node.is(Ns::W, "noBreakHyphen")) node.rename(node.ancestor(Ns::W, "del") ? "delText" : "t");
  node.set_text(text);
  const bool trims = !node.is_attribute() && (node.ns() == Ns::W || node.ns() == Ns::Math);
  if (trims && trim(text, U" \t") != text) node.set_attribute(XML_NS, "xml", "space", "preserve");
}

void TextMap::add(Node node, TextView text, Offset offset) {
  for (const Range visible : split_ranges(text, INVISIBLE)) {
    if (visible.empty()) continue;
    pieces_.push_back({{size(), size() + visible.length()}, node, offset + visible.start});
    // A line end within a node shows as a blank.
    for (const char32_t c : slice(text, visible)) flat_.text += c == U'\n' || c == U'\r' ? U' ' : c;
  }
}

void TextMap::mark_cell(Offset start, bool header) {
  for (const Range line : split_ranges(slice_from(flat_.text, start), U"\n")) {
    if (!line.empty()) flat_.cells.push_back({line.shifted(start), header});
  }
}

void TextMap::distribute(const Edit& edit, std::vector<PieceEdit>& shares) const {
  // Tabs and line ends stand for structure, which stays where it is.
  Text text = remove_chars(edit.text, U"\n\t");
  const auto first = std::ranges::upper_bound(pieces_, edit.start, {}, &Piece::end);
  auto piece = first;
  for (; !edit.empty() && piece != pieces_.end() && piece->start < edit.end; ++piece) {
    const Range covered{std::max(edit.start, piece->start), std::min(edit.end, piece->end)};
    shares.push_back({&*piece, {covered, piece == first ? text : Text()}});
  }
  if (piece != first || !trim(slice(flat_.text, edit)).empty()) return;

  // An insertion, or a blank that was drawn with tabs, joins the text beside it.
  if (first != pieces_.begin() && std::prev(first)->end == edit.start) {
    shares.push_back({&*std::prev(first), {{edit.start, edit.start}, text}});
  } else if (first != pieces_.end() && first->start <= edit.end) {
    shares.push_back({&*first, {{edit.end, edit.end}, text}});
  }
}

std::vector<TextMap::PieceEdit> TextMap::distribute(const Edits& edits) const {
  std::vector<PieceEdit> shares;
  for (const Edit& edit : edits) {
    if (!maps_one_to_one(edit)) {
      distribute(edit, shares);
      continue;
    }
    for (Offset at = edit.start; at < edit.end; ++at) {
      const char32_t masked = edit.text[at - edit.start];
      if (masked != char_at(flat_.text, at)) distribute(Edit{{at, at + 1}, {masked}}, shares);
    }
  }
  return shares;
}

Text TextMap::node_text(const Edits& edits, Offset end) const {
  const std::vector<PieceEdit> shares = distribute(edits);
  auto share = shares.begin();
  Text text;
  for (const Piece& piece : pieces_) {
    if (piece.start >= end) break;
    Edits own;
    for (; share != shares.end() && share->piece == &piece; ++share) {
      own.push_back({share->edit.shifted(-piece.start), share->edit.text});
    }
    text += apply_edits(slice(flat_.text, piece), own);
  }
  return text;
}

std::vector<Node> TextMap::write(const Edits& edits) const {
  std::map<Node, Edits> by_node;
  for (const auto& [piece, edit] : distribute(edits)) {
    by_node[piece->node].push_back({edit.shifted(piece->offset - piece->start), edit.text});
  }
  std::vector<Node> changed;
  for (const auto& [node, own] : by_node) {
    write_node(node, apply_edits(read_node(node), own));
    changed.push_back(node);
  }
  return changed;
}

}  // namespace velmora::wordml
