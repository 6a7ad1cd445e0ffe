#include "records/public_ids.h"

#include <QDateTime>
#include <array>
#include <limits>

#include "base/regex.h"

namespace velmora::records {
namespace {

constexpr double END_OF_YEAR_9999 = 253'402'214'400;

// What follows the prefix, in the order in which the forms are tried.
const std::array<Regex, 3> PUBLIC_ID_FORMS{
    Regex{UR"((\d{8})-(\d{4,})-[0-9A-F]{2})"},  // 20240315-0004-AB
    Regex{UR"((\d{8})-(\d{4,})[0-9A-F]{2})"},   // 20240315-0003AB
    Regex{UR"((\d{8})-(\d+))"},                 // 20240315-0012
};

std::string canonical(std::string_view public_id) {
  return to_utf8(to_upper(trim(from_utf8(public_id))));
}

}  // namespace

std::string ymd_from_ts(double ts) {
  const bool is_date = ts > 0 && ts < END_OF_YEAR_9999;
  const QDate date =
      is_date ? QDateTime::fromSecsSinceEpoch(static_cast<qint64>(ts)).date() : QDate::currentDate();
  return date.toString(u"yyyyMMdd").toStdString();
}

std::optional<std::int64_t> day_sequence_from_public_id(std::string_view prefix, std::string_view public_id,
                                                        std::string_view ymd) {
  const std::string number = canonical(public_id);
  if (!number.starts_with(prefix)) return std::nullopt;
  const Text rest = from_utf8(number.substr(prefix.size()));
  for (const Regex& form : PUBLIC_ID_FORMS) {
    const Match match = form.full_match(rest);
    if (match && to_utf8(match.text(1)) == ymd) return parse_integer(match.text(2));
  }
  return std::nullopt;
}

DayNumbers::DayNumbers(std::string_view prefix, std::string_view ymd,
                       const std::vector<std::string>& existing)
    : stem_(std::string(prefix).append(ymd).append("-")) {
  // A sequence that cannot be counted on from is as good as unreadable.
  constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 2;
  for (const std::string& public_id : existing) {
    const std::int64_t sequence = day_sequence_from_public_id(prefix, public_id, ymd).value_or(0);
    if (sequence < limit) last_ = std::max(last_, sequence);
    taken_.push_back(canonical(public_id));
  }
  std::ranges::sort(taken_);
}

std::string DayNumbers::next() {
  // A sequence of six digits reads as an older number with a suffix, so the highest one may be too low.
  while (true) {
    std::string number = stem_ + QString::number(++last_).rightJustified(4, u'0').toStdString();
    if (!std::ranges::binary_search(taken_, number)) return number;
  }
}

bool lacks_public_id(const RecordStamp& record) {
  return trim_utf8(record.public_id).empty();
}

std::string shown_public_id(std::string_view prefix, const RecordStamp& record) {
  if (std::string number = canonical(record.public_id); number.starts_with(prefix)) return number;
  return DayNumbers(prefix, ymd_from_ts(record.ts), {}).next();
}

}  // namespace velmora::records
