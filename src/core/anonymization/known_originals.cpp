/*
 * Keeps the originals in a trie of folded characters and walks it from each place in the text
 * where a word may begin. Blanks are taken out when an original is added and skipped during the
 * walk, so both follow the same path. The search resumes after each occurrence, so the edits come
 * in order and do not overlap.
 */
#include "core/anonymization/known_originals.h"

namespace velmora {
namespace {

// More blanks than these part two words; they no longer pad one.
constexpr int MAX_PADDING = 6;

char32_t fold(char32_t c) {
  c = to_half_width(c);
  return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

std::uint64_t edge_key(std::uint32_t node, char32_t c) {
  return std::uint64_t{node} << 32 | fold(c);
}

bool is_padding(char32_t c) {
  return is_space(c) && !is_one_of(c, U"\n\r\t");
}

// Whether a cut before `position` would split a Latin word or a number.
bool splits_word(TextView text, Offset position) {
  const char32_t left = fold(char_at(text, position - 1));
  const char32_t right = fold(char_at(text, position));
  return (is_ascii_letter(left) && is_ascii_letter(right)) || (is_ascii_digit(left) && is_ascii_digit(right));
}

}  // namespace

void KnownOriginals::add(TextView original, TextView replacement) {
  Node node = 0;
  for (const char32_t c : compact(original)) {
    // Each edge leads to one new node, so the number of edges gives the next free number. A prefix
    // that is already there keeps its node.
    const auto fresh = static_cast<Node>(edges_.size() + 1);
    node = edges_.try_emplace(edge_key(node, c), fresh).first->second;
  }
  if (node != 0) replacements_.try_emplace(node, replacement);
}

std::optional<Edit> KnownOriginals::longest_at(TextView text, Offset start, Lines lines) const {
  std::optional<Edit> longest;
  Node node = 0;
  int padding = 0;
  int characters = 0;
  bool wrapped = false;
  for (Offset i = start; i < length(text) && padding <= MAX_PADDING; ++i) {
    const bool wraps = lines == Lines::Wrapped && is_one_of(text[i], U"\r\n");
    // Blanks count only once a character has matched, so no occurrence begins with one.
    if (node != 0 && (wraps || is_padding(text[i]))) {
      wrapped = wrapped || wraps;
      ++padding;
      continue;
    }
    padding = 0;
    ++characters;
    const auto edge = edges_.find(edge_key(node, text[i]));
    if (edge == edges_.end()) break;
    node = edge->second;
    const auto replacement = replacements_.find(node);
    // An end inside a word is passed over, but the walk goes on: Ann is not found in Anna, yet a
    // longer original may be.
    if (replacement != replacements_.end() && !splits_word(text, i + 1) && (!wrapped || characters > 2)) {
      longest = Edit{{start, i + 1}, replacement->second};
    }
  }
  return longest;
}

Edits KnownOriginals::find(TextView text, Lines lines) const {
  Edits found;
  for (Offset start = 0; !empty() && start < length(text);) {
    auto occurrence = splits_word(text, start) ? std::nullopt : longest_at(text, start, lines);
    start = occurrence ? occurrence->end : start + 1;
    if (occurrence) found.push_back(std::move(*occurrence));
  }
  return found;
}

}  // namespace velmora
