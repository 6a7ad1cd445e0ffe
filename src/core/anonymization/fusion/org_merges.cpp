// Organisations with the place before them and the branch after them.
#include "core/anonymization/fusion/fused_spans.h"
#include "core/anonymization/fusion/range_fusion.h"
#include "core/anonymization/rules/entity_scope/entity_scope.h"

namespace velmora::rules {
namespace {

constexpr double MIN_FUSED_SCORE = 0.88;

// Group 1 is the name after the place.
const Regex RE_ZH_COMPANY_TAIL_AFTER_SHORT_PLACE{
    UR"(^\s*([\u4e00-\u9fff]{2,24}(?:股份有限公司|有限责任公司|科技有限公司|集团有限公司|有限公司|)"
    UR"(集团公司|公司|集团))(?![\u4e00-\u9fff]))"};
// Nothing is asked of the text after the ending, and the run before it is greedy. So 某某大学附属医院 is
// taken up to 医院, and 某某大学的合同 up to 大学.
const Regex RE_INSTITUTION_AFTER_SHORT_PLACE{
    UR"(^\s*([\u4e00-\u9fff]{2,28}(?:学院|大学|学校|中学|小学|医院|研究院|研究所|人民法院|人民检察院)))"};
const Regex RE_ADDRESS_WORD{
    UR"((?:省|市|区|县|镇|乡|村|路|街|大道|胡同|巷|号|单元|室|层|座|栋|弄|邮编|开发区|高新区|新区|园区))"};

// 上海分公司, or 上海 with 分公司 after it
const Regex RE_BRANCH_NAME{UR"([\u4e00-\u9fff]{1,8}(?:分公司|子公司|办事处))"};
const Regex RE_BRANCH_PLACE{UR"([\u4e00-\u9fff]{1,6})"};
const Regex RE_BRANCH_SUFFIX{UR"(\s*(?:分公司|子公司|办事处))"};
// 北京分行朝阳支行
const Regex RE_BANK_BRANCH{UR"(^\s*[\u4e00-\u9fff]{0,12}(?:支行|分行|总行|营业部))"};

// One address word anywhere in the name is enough, even a single character such as 路 or 区.
bool zh_company_fragment_looks_like_address_chunk(TextView name) {
  return RE_ADDRESS_WORD.found_in(name);
}

// Four Han characters at most, so 北京 and 黑龙江省 pass. A longer place or one with Latin letters is
// not joined to a name.
bool is_short_place(TextView text, const Span& span) {
  const TextView name = slice(text, span);
  return span.is(Entity::Location, Entity::Gpe) && !name.empty() && length(name) <= 4 &&
         std::ranges::all_of(name, is_han);
}

// Fuses each short place with the name that `pattern` finds after it, unless `vetoed(name, whole)`.
template <class Veto>
Spans merge_short_places(TextView text, const Spans& spans, const Regex& pattern, Veto vetoed) {
  Spans fused;
  for (const Span& span : spans) {
    if (!is_short_place(text, span)) continue;
    // The name is read from the text and not from the spans, so it is found whether or not a span
    // covers it. The patterns are anchored, so only white space may part it from the place.
    const Match name = pattern.match(slice_from(text, span.end));
    if (!name) continue;
    const Mention whole(text, {span.start, span.end + name.end()}, 10);
    // The clause check reads the place and the name together, because that is the span that would
    // be made. A veto leaves the pieces as they were.
    if (cn_org_span_is_narrative_clause(whole.frag) || vetoed(name.text(1), whole)) continue;
    fused.push_back({whole.range, Entity::Organization, std::max(span.score, MIN_FUSED_SCORE)});
  }
  return with_fused_spans(text, spans, fused);
}

// Gives the organisation and its branch as one span, or nothing when they do not belong together.
// The branch is either named in full by `next`, or `next` is its place and the suffix follows in
// the text.
std::optional<Span> with_branch(TextView text, const Span& org, const Span& next) {
  if (!org.is(Entity::Organization) || !next.is(Entity::Organization, Entity::Location, Entity::Gpe) ||
      !trim(slice(text, org.end, next.start)).empty()) {
    return std::nullopt;
  }
  Offset end = next.end;
  if (!RE_BRANCH_NAME.matches(slice(text, next))) {
    // The longest suffix has three characters, so a window of six leaves room for three blanks
    // before it.
    const Match suffix = RE_BRANCH_SUFFIX.match(right_of(text, next, 6));
    if (!suffix || !RE_BRANCH_PLACE.matches(slice(text, next))) return std::nullopt;
    end += suffix.end();
  }
  // The maximum keeps the whole from ending short of `org` when `next` ends inside it.
  const Range whole{org.start, std::max(org.end, end)};
  if (cn_org_span_is_narrative_clause(slice(text, whole))) return std::nullopt;
  return Span{whole, Entity::Organization, std::max(org.score, next.score)};
}

bool names_a_bank(TextView text, const Span& span) {
  return span.is(Entity::Organization, Entity::Location) && contains(slice(text, span), U"银行");
}

}  // namespace

Spans merge_short_location_with_following_zh_company(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  // Only the name is tested for address words. The place before it, such as 北京市, would itself trip
  // them.
  const auto vetoed = [](TextView name, const Mention& whole) {
    return zh_company_fragment_looks_like_address_chunk(name) ||
           is_cn_license_company_form_boilerplate(whole.name, whole.left);
  };
  return merge_short_places(text, spans, RE_ZH_COMPANY_TAIL_AFTER_SHORT_PLACE, vetoed);
}

Spans merge_short_location_with_following_zh_school_or_institute(TextView text, const Spans& spans,
                                                                 Language language) {
  if (language != Language::Zh) return spans;
  const auto vetoed = [](TextView name, const Mention& whole) {
    return is_cn_generic_industry_college_type_reference(name) ||
           is_cn_generic_industry_college_type_reference(whole.name);
  };
  return merge_short_places(text, spans, RE_INSTITUTION_AFTER_SHORT_PLACE, vetoed);
}

Spans merge_org_with_trailing_branch_segment(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  const Spans sorted = sorted_by_position(spans);
  Spans merged;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const auto fused = i + 1 < sorted.size() ? with_branch(text, sorted[i], sorted[i + 1]) : std::nullopt;
    merged.push_back(fused.value_or(sorted[i]));
    // The branch is used up and must not appear a second time. The fused span is not tried against
    // the span after it, so a second branch in a row stays on its own.
    if (fused) ++i;
  }
  return merged;
}

Spans expand_bank_org_with_branch_suffix(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  return transformed(sorted_by_position(spans), [&](const Span& span) {
    if (!names_a_bank(text, span)) return span;
    // The run before the ending is greedy, so 北京分行朝阳支行 is taken as a whole and not cut after 分行. A
    // span that already covers the branch stays, and overlaps the widened one.
    const Match branch = RE_BANK_BRANCH.search(right_of(text, span, 24));
    // The entity is set even when no branch follows, so a location that names a bank leaves here
    // as an organisation.
    return Span{{span.start, span.end + (branch ? branch.end() : 0)}, Entity::Organization, span.score};
  });
}

Spans promote_bank_like_location_spans_after_merge(TextView text, const Spans& spans, Language language) {
  if (language != Language::Zh) return spans;
  return transformed(spans, [&](const Span& span) {
    return names_a_bank(text, span) ? span.with_entity(Entity::Organization) : span;
  });
}

}  // namespace velmora::rules
