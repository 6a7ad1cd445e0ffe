// The colours and font families of the paper look. Every colour is a "#RRGGBB" text. Ask for the token that
// names the role, never for a neighbour that happens to have the same value.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <map>

namespace velmora::gui {

// In order of preference.
inline const QStringList WEB_FONT_FAMILY_LIST{"Microsoft YaHei", "Microsoft YaHei UI", "PingFang SC",
                                              "Noto Sans SC"};
// The same as the value of a style sheet's font-family.
inline const QString WEB_FONT_FAMILY = '"' + WEB_FONT_FAMILY_LIST.join(R"(", ")") + R"(", sans-serif)";

struct PaperSurfaces {
  QString shell = "#F3F5F7";
  QString sidebar = "#FFFFFF";
  QString sidebar_border = "#E5E8EC";
  QString grip = "#F3F5F7";
  QString stack_bg = "#F3F5F7";
  QString stack_border = "#DFE2E7";
  QString input_bg = "#FFFFFF";
  QString input_border = "#DFE2E7";
  QString panel_bg = "#FFFFFF";
  QString settings_bg = "#EEF0F3";
  QString settings_border = "#DFE2E7";
  QString settings_hover_bg = "#EEF0F3";
  QString settings_hover_border = "#C8CED6";
  QString text = "#222935";
  QString text_strong = "#222935";
  QString text_soft = "#222935";
  QString text_muted = "#6C7481";
  QString text_subtle = "#6C7481";
  QString sidebar_foreground = "#545B67";
  QString text_on_accent = "#FFFFFF";
  QString text_disabled = "#6C7481";
  QString disabled_bg = "#EEF0F3";
  QString disabled_border = "#DFE2E7";
  QString muted_bg = "#EEF0F3";
  QString success = "#00AF73";
  QString footer_text = "#959BA4";
};
inline const PaperSurfaces WEB_PAPER_SURFACES;

struct WebAccentTokens {
  QString mode_id;  // the appearance id, as the preferences file holds it
  QString label;
  QString primary;
  QString hover;
  QString primary_soft;  // a pale tint, for backgrounds
  QString accent_fg;     // a darker shade
  QString swatch;
  QString icon_text;
};

// The appearances that a user can choose, the default one first.
inline const std::array<WebAccentTokens, 4> WEB_PAPER_ACCENTS{{
    {"paper_light", "云纸白 · 飞书蓝", "#3776EA", "#4982EB", "#E4EFFF", "#265CC2", "#3776EA", "#3776EA"},
    {"paper_emerald", "云纸白 · 翡翠绿", "#00A16B", "#00B877", "#D7F7E7", "#006F47", "#00A16B", "#00A16B"},
    {"paper_orange", "云纸白 · 活力橙", "#E15700", "#F06000", "#FFEAD8", "#A83A00", "#E15700", "#E15700"},
    {"paper_violet", "云纸白 · 紫罗兰", "#7B4BD4", "#8A5CE0", "#ECE8FE", "#5D34A4", "#7B4BD4", "#7B4BD4"},
}};

// By chip slot.
inline const std::map<int, QString> WEB_NAV_CHIP_COLORS{
    {1, "#3776EA"}, {2, "#00B8D7"}, {3, "#00AF6F"}, {4, "#EF852E"}, {5, "#8151DB"}};

// Background and foreground of the three risk levels.
struct SeverityColors {
  QString high_bg;
  QString high_fg;
  QString mid_bg;
  QString mid_fg;
  QString low_bg;
  QString low_fg;
};
inline const SeverityColors WEB_REVIEW_SEVERITY_LIGHT{"#FCE9E9", "#DC2626", "#FFF0CC",
                                                      "#C57700", "#E0F6FA", "#00B8D7"};
inline const SeverityColors WEB_REVIEW_SEVERITY_DARK{"#482C33", "#ED4A49", "#473418",
                                                     "#F0A646", "#193F4C", "#00B8D7"};

}  // namespace velmora::gui
