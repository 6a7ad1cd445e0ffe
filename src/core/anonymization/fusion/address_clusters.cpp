// Chinese and English addresses that were found in pieces.
#include <span>

#include "core/anonymization/fusion/range_fusion.h"
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/rules/party_labels.h"
#include "core/anonymization/rules/postal_address.h"

namespace velmora::rules {
namespace {

using Cluster = std::span<const Span>;

// What may lie between two pieces of an address: separators, perhaps with a postcode; a short code with a
// digit; or address words.
const Regex RE_SEPARATOR_GAP{
    UR"((?i)[,\s，]*+(?:(?:[A-Z]{1,2}\d[A-Z\d]?\s*\d[A-Z]{2}|[A-Z]\d[A-Z]\s*\d[A-Z]\d|)"
    UR"(\d{4}\s*[A-Z]{2})[,\s，]*+)?)"};
const Regex RE_CODE_GAP{UR"((?s)(?=.*\d)(?!.*\b(?i:and|of|the)\b)[,\s，\dA-Za-z\-]{1,26})"};
const Regex RE_ADDRESS_WORD_GAP{
    UR"([，,、\s\dA-Za-z\-省市区县镇乡村街路道巷弄号室层楼栋座幢单元院条段组里坊苑园新开发高大东南西北]+)"};

// 12号, 3号楼, 100-0001
const Regex RE_HOUSE_NUMBER_DATE{UR"(\d{1,4}号|\d{1,2}号楼|\d{3}-\d{4})"};
// Colleges and their campuses, as a cooperation agreement lists them.
const Regex RE_COLLEGE_NARRATIVE{
    UR"(产业学院实验室|(?:包括|涉及|涵盖).{0,8}产业学院|学院北校区.{0,28}学院与.{0,28}学院)"};
const Regex RE_PROJECT_PREFIX{
    UR"(^(?:建设项目|拟建项目|本项目为|本工程为|本标段为|项目为|工程为|项目名称为|工程名称为|承办单位|)"
    UR"(建设单位|实施主体))"};
const Regex RE_CAMPUS{UR"(^(?:北|南|东|西)?校区)"};
const Regex RE_REGISTERED_SEAT{
    UR"((?:公司)?注册地(?:位于|为|是|[:：])|办公地址|经营地址|住所(?:位于|为|是|[:：]))"};

bool is_place(const Span& span) {
  return span.is(Entity::Location, Entity::Gpe);
}

bool entity_mergeable_in_address_cluster(TextView text, const Span& span) {
  return is_place(span) || span.is(Entity::Organization) ||
         (span.is(Entity::DateTime) && RE_HOUSE_NUMBER_DATE.matches(trim(slice(text, span))));
}

// Verbs, conjunctions and the like need no veto of their own: no narrative passes these patterns.
bool gap_allows_address_merge(TextView gap) {
  if (RE_SEPARATOR_GAP.matches(gap)) return true;
  if (length(gap) > 26) return false;
  if (RE_CODE_GAP.matches(gap)) return end_of_en_prose(gap) == 0;
  return length(gap) <= 20 && std::ranges::any_of(gap, is_han) && RE_ADDRESS_WORD_GAP.matches(gap);
}

bool continues_address(TextView text, const Span& previous, const Span& next, Language language) {
  const TextView gap = slice(text, previous.end, next.start);
  // Neighbouring cells hold separate values, and so do Chinese paragraphs.
  if (previous.end > next.start || contains_any_char(gap, language == Language::Zh ? U"\t\n" : U"\t")) {
    return false;
  }
  if (!entity_mergeable_in_address_cluster(text, previous) ||
      !entity_mergeable_in_address_cluster(text, next) || !gap_allows_address_merge(gap)) {
    return false;
  }
  if (previous.is(Entity::Organization)) {
    if (next.is(Entity::Organization)) return !contains_any_char(gap, U",，、");
    // Tanaka Shoji K.K., 1-2-3 Marunouchi: the party before its address, which would otherwise spread as
    // an address only.
    if (contains_any_char(gap, U",，") && recognizers::has_latin_legal_form(slice(text, previous)))
      return false;
    const Text place = compact(slice(text, next));
    return !is_place(next) || place.empty() || !contains(compact(slice(text, previous)), place);
  }
  return !(previous.is(Entity::Location) && next.is(Entity::Organization) &&
           RE_PROJECT_PREFIX.found_in(trim(slice(text, next))));
}

// Compacts only a text that holds `telltale`, since a long list of places comes here once for each member.
bool found_in_compact(const Regex& pattern, TextView text, char32_t telltale) {
  return is_one_of(telltale, text) && pattern.found_in(compact(text));
}

// 甲方：某某学院|北校区
bool is_party_before_its_campus(TextView text, const Span& span) {
  return span.is(Entity::Organization) &&
         ends_with_any(slice(text, span), {U"学院", U"大学", U"学校", U"中学", U"小学"}) &&
         RE_CAMPUS.found_in(right_of(text, span, 8)) &&
         party_org_left_prefix_matches(left_of(text, span, 40));
}

Span widened_to_address(TextView text, const Span& span) {
  const Range address{span.start, expand_zh_address_right(text, span.end)};
  if (address.end <= span.end || !snippet_looks_like_postal_address(slice(text, address))) return span;
  return {address, Entity::Location, span.score};
}

// The only span of a text may be an organisation or a house number too.
Span widened_only_span(TextView text, const Span& span) {
  if (!entity_mergeable_in_address_cluster(text, span) || is_party_before_its_campus(text, span)) return span;
  const Span address = widened_to_address(text, span);
  if (!span.is(Entity::Organization)) return address;
  const bool department = ends_with_any(slice(text, span), {U"公司", U"集团"}) &&
                          zh_org_tail_is_corporate_department_not_address(text, span.end);
  return department || RE_REGISTERED_SEAT.found_in(slice(text, span.end, address.end)) ? span : address;
}

Span widened_lone_member(TextView text, const Span& span, Language language) {
  if (language != Language::Zh || !is_place(span) ||
      trim_right(left_of(text, span, 12)).ends_with(U"同时也是")) {
    return span;
  }
  return widened_to_address(text, span);
}

// What stands for a cluster of two or more: its members, one address, or nothing when it is no address.
Spans resolved_cluster(TextView text, Cluster cluster, Language language) {
  Range range{cluster.front().start, cluster.back().end};
  if (is_party_before_its_campus(text, cluster.front()) ||
      found_in_compact(RE_RAILWAY_OFFER, slice(text, range), U'拟')) {
    return {cluster.begin(), cluster.end()};
  }

  const auto apart = [](const Span& a, const Span& b) {
    return a.end != b.start || !is_place(a) || !is_place(b);
  };
  if (std::ranges::adjacent_find(cluster, apart) != cluster.end()) {
    range.start = expand_leading_street_number(text, range.start);
    if (language == Language::En) {
      range = {expand_en_address_left(text, range.start), expand_en_address_right_postal(text, range.end)};
    } else {
      range.end = expand_zh_address_right(text, range.end);
    }
    if (!snippet_looks_like_postal_address(slice(text, range))) return {};
  }
  return {Span{range, Entity::Location, std::ranges::max(cluster, {}, &Span::score).score}};
}

}  // namespace

Spans merge_postal_address_spans(TextView text, const Spans& spans, Language language) {
  if (spans.size() == 1 && language == Language::Zh) return {widened_only_span(text, spans.front())};

  const Spans sorted = sorted_by_position(spans);
  Spans merged;
  std::size_t end = 0;
  for (std::size_t first = 0; first < sorted.size();) {
    // When a cluster was no address, the rest of it still holds together, so growth resumes where it stopped.
    end = std::max(end, first + 1);
    while (
        end < sorted.size() && continues_address(text, sorted[end - 1], sorted[end], language) &&
        !found_in_compact(RE_COLLEGE_NARRATIVE, slice(text, sorted[first].start, sorted[end].end), U'院')) {
      ++end;
    }
    const Cluster cluster = Cluster(sorted).subspan(first, end - first);
    if (const Spans resolved = cluster.size() > 1 ? resolved_cluster(text, cluster, language) : Spans{};
        !resolved.empty()) {
      append(merged, resolved);
      first = end;
    } else {
      merged.push_back(widened_lone_member(text, sorted[first++], language));
    }
  }
  return merged;
}

Spans expand_cn_location_admin_suffix(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  return transformed(spans, [&](const Span& span) {
    // In 北京，市政府 the suffix opens the next phrase.
    if (!is_place(span) || is_one_of(char_at(text, span.end), U",，、\n\t")) return span;
    return span.with_range({span.start, absorb_cn_admin_suffix_immediately_after(text, span)});
  });
}

}  // namespace velmora::rules
