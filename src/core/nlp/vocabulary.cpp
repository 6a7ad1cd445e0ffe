/*
 * Looks up how often a Chinese word occurs, and uses that to find the word around a position in a
 * text. The constructor fills a hash table from the word list, and nothing changes it later.
 * `word_at` weighs all ways to cut a small window into words, with `frequency` as its only
 * evidence.
 */
#include "core/nlp/vocabulary.h"

#include <array>
#include <cmath>

#include "base/error.h"

namespace velmora::nlp {
namespace {

constexpr Offset LONGEST_WORD = 4;
constexpr Offset CONTEXT_CHARS = 6;
constexpr double CORPUS_WORDS = 6e7;
constexpr int SLOT_BITS = 18;
constexpr std::size_t FEWEST_WORDS = 100'000;
// The table has 2^18 = 262,144 slots, so even the longest list leaves some empty. Probing relies
// on that: in a full table, the search for an absent word would not end.
constexpr std::size_t MOST_WORDS = 200'000;

// 0 for what cannot be a word.
std::uint64_t key_of(TextView word) {
  std::uint64_t key = 0;
  if (length(word) > LONGEST_WORD || !std::ranges::all_of(word, is_han)) return key;
  // Four characters of 16 bits just fill the key: 中国 gives 0x4E2D56FD.
  for (const char32_t c : word) key = key << 16 | c;
  return key;
}

}  // namespace

Vocabulary::Vocabulary(const Path& model_dir) : entries_(1U << SLOT_BITS) {
  const Path file = model_dir / "words.txt";
  const std::string lines = is_file(file) ? read_file(file) : "";
  const std::size_t count = std::ranges::count(lines, '\n');
  if (count < FEWEST_WORDS || count > MOST_WORDS)
    throw Error("识别模型文件缺失或已损坏：" + path_to_utf8(file));

  for (std::size_t start = 0, end = 0; (end = lines.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const Text line = from_utf8(std::string_view(lines).substr(start, end - start));
    const Offset blank = find(line, U" ").value_or(0);
    // Key 0 marks an empty slot, so it must not be stored. A line without a blank yields an empty
    // word and is skipped here too.
    if (const std::uint64_t key = key_of(slice(line, 0, blank))) {
      entries_[slot_of(key)] = {key, static_cast<int>(parse_integer(slice_from(line, blank)).value_or(0))};
    }
  }
}

std::size_t Vocabulary::slot_of(std::uint64_t key) const {
  // The product wraps at 64 bits, and its top 18 bits pick the first slot.
  std::size_t slot = key * 0x9E3779B97F4A7C15 >> (64 - SLOT_BITS);
  while (entries_[slot].key != 0 && entries_[slot].key != key) slot = (slot + 1) % entries_.size();
  return slot;
}

int Vocabulary::frequency(TextView word) const {
  // An absent word, or key 0, ends at an empty slot, whose frequency is 0.
  return entries_[slot_of(key_of(word))].frequency;
}

Range Vocabulary::word_at(TextView text, Offset position) const {
  if (!is_han(char_at(text, position))) return {position, position + 1};
  const Offset base = std::max<Offset>(0, position - CONTEXT_CHARS);
  const TextView window = slice(text, base, position + CONTEXT_CHARS + 1);

  // For each offset, the score of the best reading of the rest, and where its first word ends.
  std::array<double, 2 * CONTEXT_CHARS + 2> best{};
  std::array<Offset, 2 * CONTEXT_CHARS + 2> word_end{};
  // Goes backwards, so that `best[end]` is final before it is used.
  for (Offset start = length(window) - 1; start >= 0; --start) {
    for (Offset end = start + 1; end <= std::min(start + LONGEST_WORD, length(window)); ++end) {
      const int count = frequency(slice(window, start, end));
      const bool single = end == start + 1;
      // A single character is always allowed, so every offset has a reading and the walk below
      // always advances.
      if (count <= 0 && !single) continue;
      // An unknown character counts as seen once, about -17.9. Two of them score -35.8, while a
      // two-character word seen 600 times scores -11.5 and wins.
      const double score = std::log(std::max(count, 1) / CORPUS_WORDS) + best[end];
      // The single character comes first and must skip this test, as the initial 0 would beat any
      // negative score. On a tie the shorter word stays.
      if (!single && score <= best[start]) continue;
      best[start] = score;
      word_end[start] = end;
    }
  }
  Offset start = 0;
  while (word_end[start] <= position - base) start = word_end[start];
  return {base + start, base + word_end[start]};
}

}  // namespace velmora::nlp
