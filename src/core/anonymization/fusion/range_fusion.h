// The passes that put the pieces of an address or a name together, between the two overlap resolutions. Each
// is pure, takes any spans within the text, and leaves them alone in a language that is not its own. A result
// may hold overlaps. What a fused range covers only in part stays a span outside it.
#pragma once

#include "core/span.h"

namespace velmora::rules {

// Neighbouring places, organisations and house numbers that read as one postal address become one location,
// in any language. A lone Chinese place is widened over the rest of its address.
Spans merge_postal_address_spans(TextView text, const Spans& spans, Language language);

// English: "No. 88 Keyuan Road, Zhangjiang, Pudong, Shanghai, China 200241".
Spans promote_en_comma_china_postal_address_spans(TextView text, const Spans& spans, Language language);
// English: "Acme (Shanghai) Company Limited" and such an address after it. Runs after the postal merge, which
// would fuse the two.
Spans promote_en_letterhead_org_and_address_spans(TextView text, const Spans& spans, Language language);

// The rest are for Chinese.

// 北京|市
Spans expand_cn_location_admin_suffix(TextView text, const Spans& spans, Language language);
// 重庆|某某科技有限公司
Spans merge_short_location_with_following_zh_company(TextView text, const Spans& spans, Language language);
// 北京|某某大学
Spans merge_short_location_with_following_zh_school_or_institute(TextView text, const Spans& spans,
                                                                 Language language);
// 某某有限公司|上海分公司
Spans merge_org_with_trailing_branch_segment(TextView text, const Spans& spans, Language language);
// 中国工商银行|北京朝阳支行
Spans expand_bank_org_with_branch_suffix(TextView text, const Spans& spans, Language language);
// A location that holds 银行 becomes an organisation.
Spans promote_bank_like_location_spans_after_merge(TextView text, const Spans& spans, Language language);

// Cuts 某某有限公司|是本合同的甲方 back to the name. Runs before the postal merge, whose addresses it would
// cut.
Spans shrink_org_span_swallowing_clause(TextView text, const Spans& spans, Language language);
// Drops 中国鼓励外商投资的公司. The merges above never make such a span, so none that they swallowed is lost.
Spans reject_narrative_clause_org_after_merge(TextView text, const Spans& spans, Language language);
// Drops the places in the name of a project, unless that name holds a house number.
Spans drop_location_spans_in_project_title_ranges(TextView text, const Spans& spans, Language language);

}  // namespace velmora::rules
