// What the user chooses before a review. The records store both the id and the title. Each list begins with
// its default.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace velmora::review {

struct ReviewChoice {
  std::string_view id;
  std::string_view title;
  std::string_view summary;  // one line for the user
};

inline constexpr std::array<ReviewChoice, 2> LEGAL_REVIEW_MODE_CHOICES{{
    {"standard", "标准审核", "聚焦核心条款的主要风险"},
    {"deep", "深度审核", "逐条细审，兼查措辞与遗漏，耗时较长"},
}};

inline constexpr std::array<ReviewChoice, 3> LEGAL_REVIEW_STYLE_CHOICES{{
    {"balanced", "均衡审阅", "兼顾风险与成交，建议易被对方接受"},
    {"assertive", "主动争取", "谈判地位占优，争取更有利的条件"},
    {"defensive", "稳守底线", "议价空间有限，只守不可退让之处"},
}};

inline constexpr std::array<ReviewChoice, 3> LEGAL_REVIEW_PARTY_CHOICES{{
    {"neutral", "中性", "不偏向任何一方"},
    {"party_a", "甲方", "维护甲方的利益"},
    {"party_b", "乙方", "维护乙方的利益"},
}};

struct ReviewOptions {
  ReviewChoice mode = LEGAL_REVIEW_MODE_CHOICES.front();
  ReviewChoice style = LEGAL_REVIEW_STYLE_CHOICES.front();
  ReviewChoice party = LEGAL_REVIEW_PARTY_CHOICES.front();
};

// Empty for an id that is not among `choices`.
constexpr std::string_view title_for_id(std::span<const ReviewChoice> choices, std::string_view id) {
  const auto choice = std::ranges::find(choices, id, &ReviewChoice::id);
  return choice == choices.end() ? std::string_view() : choice->title;
}

constexpr std::string_view legal_review_style_title_for_id(std::string_view style_id) {
  return title_for_id(LEGAL_REVIEW_STYLE_CHOICES, style_id);
}

// An unknown mode counts as the standard one.
constexpr std::string_view legal_review_mode_title_for_mode(std::string_view mode_id) {
  const std::string_view title = title_for_id(LEGAL_REVIEW_MODE_CHOICES, mode_id);
  return title.empty() ? LEGAL_REVIEW_MODE_CHOICES.front().title : title;
}

}  // namespace velmora::review
