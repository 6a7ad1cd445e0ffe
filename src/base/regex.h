// Perl-style patterns over engine text.
//
//   const Regex RE_POSTAL_LABEL{UR"((?:邮编|邮政编码)\s*[:：]?\s*$)"};
//   if (RE_POSTAL_LABEL.search(left_of(text, span, 12))) ...
//
// The dialect is PCRE2's with Unicode classes, and \uXXXX for a code point. Flags are written inline: (?i).
// - A window of a text is a subject of its own: ^, $ and look-behind see only the window.
// - $ and \Z also hold before a last line feed; \z only at the end.
// - {,3} is literal text, so write {0,3}. [\w-.] does not compile, so write [\w.-].
// - \p{Han} takes 、 and 。 too; \p{sc=Han} takes only ideographs.
// - Ideographs are word characters, so \b does not hold between 号 and 1.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace velmora {

class Regex;

// One match, or false. It views the subject and refers to the pattern, so both must outlive it.
class Match {
public:
  explicit operator bool() const { return regex_ != nullptr; }

  // Group 0 is the whole match. A group that took no part is {-1, -1}, and its text is empty.
  Range range(int group = 0) const;
  Range range(TextView name) const { return range(number_of(name)); }
  Offset start(int group = 0) const { return range(group).start; }
  Offset end(int group = 0) const { return range(group).end; }
  TextView text(int group = 0) const { return slice(subject_, range(group)); }
  TextView text(TextView name) const { return text(number_of(name)); }
  bool has(int group) const { return start(group) >= 0; }
  bool has(TextView name) const { return has(number_of(name)); }

private:
  friend class Regex;
  int number_of(TextView name) const;

  const Regex* regex_ = nullptr;
  TextView subject_;
  Range whole_{-1, -1};
  Ranges groups_;
};

// Compiles on first use, and is thread-safe. A pattern that does not compile throws std::logic_error.
// A match that runs into the engine's limits throws Error: it is never taken for "no match".
class Regex {
public:
  explicit Regex(TextView pattern);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // The leftmost match at or after `from`. Look-behind sees what lies before `from`, and ^ does not hold
  // there.
  Match search(TextView subject, Offset from = 0) const;
  // A match that begins exactly at `at`.
  Match match(TextView subject, Offset at = 0) const;
  // A match that covers the whole subject.
  Match full_match(TextView subject) const;

  // The same three as plain truth values, for `return` and other places that want a bool.
  bool found_in(TextView subject) const { return bool(search(subject)); }
  bool matches_start(TextView subject) const { return bool(match(subject)); }
  bool matches(TextView subject) const { return bool(full_match(subject)); }

  // The non-overlapping matches from left to right, and the ranges of one group where it took part.
  std::vector<Match> find_all(TextView subject) const;
  Ranges find_ranges(TextView subject, int group = 0) const;

  // Every match replaced by a literal text, or by what `replacement` makes of it.
  Text replace(TextView subject, TextView replacement) const;
  Text replace(TextView subject, const std::function<Text(const Match&)>& replacement) const;
  // The stretches between the matches, empty ones included.
  std::vector<TextView> split(TextView subject) const;

  // For a pattern that comes from a file: why it does not compile, or nothing when it does.
  std::optional<std::string> syntax_error() const;

  // A pattern that matches `literal` and nothing else.
  static Text escape(TextView literal);
  // Compiles every pattern that exists at this moment and returns how many there are.
  static std::size_t compile_all();

private:
  friend class Match;
  enum Anchoring { Anywhere, AtStart, AtBothEnds };
  struct Program;

  const Program& program(Anchoring anchoring) const;
  Match run(Anchoring anchoring, TextView subject, Offset from, bool forbid_empty_at_start = false) const;

  Text pattern_;
  mutable std::array<std::atomic<const Program*>, 3> programs_{};
};

}  // namespace velmora
