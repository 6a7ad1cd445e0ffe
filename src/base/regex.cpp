/*
 * Matches patterns over UTF-32 text with PCRE2. A Regex holds just its pattern until first use;
 * program() then compiles it for the wanted anchoring and publishes the result in an atomic slot
 * that threads share without a lock. search, match and full_match go through run(), which uses the
 * thread's own Scratch and returns offsets in a Match. find_all repeats run(), and replacing and
 * splitting build on it. A registry of the living Regex objects lets compile_all prepare them
 * ahead of use.
 */
#include "base/regex.h"

// Must come before the include: it selects the library variant whose code unit is as wide as
// char32_t.
#define PCRE2_CODE_UNIT_WIDTH 32
#include <pcre2.h>

#include <memory>
#include <mutex>
#include <unordered_set>

#include "base/error.h"
#include "base/handle.h"

namespace velmora {
namespace {

// Counts the whole match as well, which leaves room for 127 groups.
constexpr std::uint32_t MAX_GROUPS = 128;
// A JIT stack starts at 32 KiB and may grow to 32 MiB as a match needs it.
constexpr std::size_t JIT_STACK_START_BYTES = 32 << 10;
constexpr std::size_t JIT_STACK_MAX_BYTES = 32 << 20;

PCRE2_SPTR code_units(TextView text) {
  // An empty view may hold a null pointer, so an empty literal takes its place.
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? U"" : text.data());
}

// What one thread needs to run a match.
struct Scratch {
  // The members below are initialised before this body runs. A JIT stack serves one match at a
  // time, which is why each thread has its own.
  Scratch() { pcre2_jit_stack_assign(context.get(), nullptr, stack.get()); }

  Handle<pcre2_match_data, pcre2_match_data_free> data{pcre2_match_data_create(MAX_GROUPS, nullptr)};
  Handle<pcre2_match_context, pcre2_match_context_free> context{pcre2_match_context_create(nullptr)};
  Handle<pcre2_jit_stack, pcre2_jit_stack_free> stack{
      pcre2_jit_stack_create(JIT_STACK_START_BYTES, JIT_STACK_MAX_BYTES, nullptr)};
};

struct Registry {
  std::mutex mutex;
  std::unordered_set<const Regex*> patterns;
};

// A local static, so that a global Regex can register itself whatever the order of static
// initialisation. It is complete before the first Regex is, and is therefore destroyed after it.
Registry& registry() {
  static Registry instance;
  return instance;
}

std::string describe(int error_code) {
  std::array<char32_t, 256> message{};
  pcre2_get_error_message(error_code, reinterpret_cast<PCRE2_UCHAR*>(message.data()), message.size());
  return to_utf8(message.data());
}

}  // namespace

struct Regex::Program {
  Program(TextView pattern, std::uint32_t anchors) {
    const Handle<pcre2_compile_context, pcre2_compile_context_free> context{
        pcre2_compile_context_create(nullptr)};
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE position = 0;
    code.reset(pcre2_compile(code_units(pattern), pattern.size(),
                             PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_BSUX | anchors, &error, &position,
                             context.get()));
    if (!code) {
      // A faulty pattern is a programmer's error, not an Error; syntax_error() catches just this
      // type.
      throw std::logic_error(describe(error) + " at " + std::to_string(position) + " of " + to_utf8(pattern));
    }
    // Where the JIT is not to be had, matching falls back on the interpreter.
    pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  }

  Handle<pcre2_code, pcre2_code_free> code;
};

Range Match::range(int group) const {
  if (group == 0) return whole_;
  // PCRE2 counts up to the last group that took part, so later groups are absent from groups_.
  // They get the same {-1, -1} as an unset group in the middle.
  return group > 0 && group <= std::ssize(groups_) ? groups_[group - 1] : Range{-1, -1};
}

int Match::number_of(TextView name) const {
  if (!regex_) return -1;
  // PCRE2 expects a terminated name, which a view does not promise.
  const Text terminated(name);
  // Anchoring does not alter the numbering of groups, so whichever program has been compiled will
  // do.
  for (const auto& slot : regex_->programs_) {
    if (const auto* program = slot.load(std::memory_order_acquire)) {
      return pcre2_substring_number_from_name(program->code.get(), code_units(terminated));
    }
  }
  return -1;
}

Regex::Regex(TextView pattern) : pattern_(pattern) {
  const std::lock_guard lock(registry().mutex);
  registry().patterns.insert(this);
}

Regex::~Regex() {
  for (const auto& slot : programs_) delete slot.load();
  const std::lock_guard lock(registry().mutex);
  registry().patterns.erase(this);
}

// The JIT takes anchors only at compile time, hence a program for each way of anchoring.
const Regex::Program& Regex::program(Anchoring anchoring) const {
  auto& slot = programs_[anchoring];
  const Program* known = slot.load(std::memory_order_acquire);
  if (known) return *known;

  // Indexed by Anchoring, so the entries must keep the order of its enumerators.
  constexpr std::array<std::uint32_t, 3> anchors{0, PCRE2_ANCHORED, PCRE2_ANCHORED | PCRE2_ENDANCHORED};
  auto fresh = std::make_unique<Program>(pattern_, anchors[anchoring]);
  // Two threads may compile the same program at once, and the exchange lets one of them publish
  // it. The other's copy is freed by its unique_ptr, while the failed exchange has put the winner
  // into `known`.
  return slot.compare_exchange_strong(known, fresh.get()) ? *fresh.release() : *known;
}

Match Regex::run(Anchoring anchoring, TextView subject, Offset from, bool forbid_empty_at_start) const {
  // A start equal to the length is allowed, since an empty match can still be found at the end.
  if (from > length(subject)) return {};
  thread_local const Scratch scratch;
  // Without NO_UTF_CHECK every call would validate the rest of the subject.
  const std::uint32_t options = PCRE2_NO_UTF_CHECK | (forbid_empty_at_start ? PCRE2_NOTEMPTY_ATSTART : 0);
  const int count =
      pcre2_match(program(anchoring).code.get(), code_units(subject), subject.size(),
                  std::max<Offset>(from, 0), options, scratch.data.get(), scratch.context.get());
  if (count == PCRE2_ERROR_NOMATCH) return {};
  // 0 means that the groups did not fit into the match data; other negative codes include an
  // exceeded match limit or JIT stack.
  if (count <= 0) throw Error("文本过于复杂，规则匹配未能完成（" + describe(count) + "）");

  // An unset offset is the largest unsigned value, which converts to -1.
  const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(scratch.data.get());
  const auto group = [&](int i) {
    return Range{static_cast<Offset>(offsets[2 * i]), static_cast<Offset>(offsets[2 * i + 1])};
  };
  Match result;
  result.regex_ = this;
  result.subject_ = subject;
  result.whole_ = group(0);
  result.groups_.reserve(count - 1);
  for (int i = 1; i < count; ++i) result.groups_.push_back(group(i));
  return result;
}

Match Regex::search(TextView subject, Offset from) const {
  return run(Anywhere, subject, from);
}

Match Regex::match(TextView subject, Offset at) const {
  return run(AtStart, subject, at);
}

Match Regex::full_match(TextView subject) const {
  return run(AtBothEnds, subject, 0);
}

std::vector<Match> Regex::find_all(TextView subject) const {
  std::vector<Match> result;
  Match next = search(subject);
  while (next) {
    // Copied out first, because the move below may leave `next` empty.
    const Range found = next.range();
    result.push_back(std::move(next));
    // After an empty match the search resumes at the same offset but may not be empty there, or it
    // would never advance. For x* in "axb" this yields {0,0}, {1,2}, {2,2} and {3,3}.
    next = run(Anywhere, subject, found.end, found.empty());
  }
  return result;
}

Ranges Regex::find_ranges(TextView subject, int group) const {
  Ranges result;
  for (const Match& found : find_all(subject)) {
    // Matches in which the group took no part are left out, so there may be fewer ranges than
    // matches.
    if (found.has(group)) result.push_back(found.range(group));
  }
  return result;
}

Text Regex::replace(TextView subject, TextView replacement) const {
  return replace(subject, [&](const Match&) { return Text(replacement); });
}

Text Regex::replace(TextView subject, const std::function<Text(const Match&)>& replacement) const {
  Text result;
  Offset done = 0;
  for (const Match& found : find_all(subject)) {
    // Copies the stretch between two matches unchanged. Replacing b in "abc" appends "a" and the
    // replacement, sets `done` to 2, and the return adds "c".
    result.append(slice(subject, done, found.start())).append(replacement(found));
    done = found.end();
  }
  return result.append(slice_from(subject, done));
}

std::vector<TextView> Regex::split(TextView subject) const {
  std::vector<TextView> result;
  Offset done = 0;
  for (const Range found : find_ranges(subject)) {
    result.push_back(slice(subject, done, found.start));
    done = found.end;
  }
  // Added even when empty, so n matches give n + 1 pieces: "a,b," split at commas gives "a", "b"
  // and "".
  result.push_back(slice_from(subject, done));
  return result;
}

std::optional<std::string> Regex::syntax_error() const {
  try {
    // Compiling is the check; if it succeeds, the program stays ready for later searches.
    program(Anywhere);
    return std::nullopt;
  } catch (const std::logic_error& error) {
    return error.what();
  }
}

Text Regex::escape(TextView literal) {
  Text result;
  for (const char32_t c : literal) {
    // A backslash before an ASCII letter or digit could form an escape such as \d, and characters
    // beyond ASCII have no special meaning. "a.b" becomes "a\.b".
    if (c < 0x80 && !is_ascii_alnum(c)) result.push_back(U'\\');
    result.push_back(c);
  }
  return result;
}

std::size_t Regex::compile_all() {
  const std::lock_guard lock(registry().mutex);
  // Prepares the unanchored programs only; the anchored ones still compile at first use. The lock
  // is held throughout, so creating or destroying a Regex on another thread waits, and a faulty
  // pattern throws from here.
  for (const Regex* regex : registry().patterns) regex->program(Anywhere);
  return registry().patterns.size();
}

}  // namespace velmora
