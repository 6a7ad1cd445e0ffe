// The shell's shared sizes, in device-independent pixels, and its animation times.
#pragma once

#include <QMargins>

namespace velmora::gui {

inline constexpr int SIDEBAR_WIDTH_FULL = 180;
inline constexpr int SIDEBAR_WIDTH_COMPACT = 64;

inline constexpr QMargins CONTENT_MARGINS{24, 24, 24, 24};
// Tied to CONTENT_MARGINS, so a change there moves both.
inline constexpr QMargins MODE_STACK_INNER_MARGINS = CONTENT_MARGINS;

inline constexpr int TEXT_INPUT_MIN_HEIGHT = 288;
inline constexpr int TEXT_PANEL_HEADER_HEIGHT = 30;
inline constexpr int TEXT_PANEL_ACTION_ROW_HEIGHT = 34;
// Reaches the style sheets as @scrollbar_width, written "8px" by tokens_of.
inline constexpr int TEXT_PAGE_SCROLLBAR_WIDTH = 8;
// Becomes @scrollbar_gap. Zero is written "0px", which is not empty, so fill_tokens accepts it.
inline constexpr int TEXT_PAGE_SCROLLBAR_EDGE_GAP = 0;

inline constexpr int MAPPING_TABLE_TYPE_COL_WIDTH = 104;
inline constexpr int MAPPING_TABLE_ARROW_COL_WIDTH = 32;
inline constexpr int MAPPING_TABLE_COUNT_COL_WIDTH = 80;
inline constexpr int MAPPING_TABLE_HEADER_HEIGHT = 34;
inline constexpr int MAPPING_TABLE_ROW_HEIGHT = 40;
inline constexpr int MAPPING_TABLE_CELL_PAD_X = 12;

inline constexpr int UPLOAD_ZONE_BOTTOM_PAD = 24;
inline constexpr int UPLOAD_ZONE_MIN_HEIGHT = 280;

// The value of @card_radius in the style sheets, so a change here alters the rules that use that
// token.
inline constexpr int CARD_RADIUS_PX = 12;
inline constexpr int CARD_INNER_PADDING = 20;
inline constexpr int CARD_SPACING = 20;
inline constexpr int ACTION_BAR_SPACING = 10;
// The value of @nav_item_radius in the style sheets.
inline constexpr int NAV_ITEM_RADIUS_PX = 8;

inline constexpr int RECORDS_ROW_ACTION_BTN_HEIGHT = 26;
// The value of @row_action_radius in the style sheets.
inline constexpr int RECORDS_ROW_ACTION_BTN_RADIUS = 6;

inline constexpr int SIDE_SHEET_WIDTH = 576;
inline constexpr int SIDE_SHEET_SLIDE_MS = 300;

inline constexpr int MENU_POSITION_POPOVER_WIDTH = 288;
inline constexpr int MENU_POSITION_POPOVER_ANIM_MS = 200;
inline constexpr int MENU_POSITION_POPOVER_SLIDE_PX = 8;
inline constexpr int MENU_POSITION_POPOVER_SIDE_OFFSET = 4;

inline constexpr int SETTINGS_DIALOG_ANIM_MS = 200;

inline constexpr int TOP_NAV_HEIGHT = 64;
// Derived, so that the page header and the top navigation keep one height.
inline constexpr int PAGE_HEADER_HEIGHT = TOP_NAV_HEIGHT;
// QMargins runs left, top, right, bottom: 24 at the sides and nothing above or below.
inline constexpr QMargins PAGE_HEADER_H_MARGINS{24, 0, 24, 0};
inline constexpr int PAGE_HEADER_TITLE_SPACING = 0;

// The last number is the bottom margin, so the 34 is space beneath the brand.
inline constexpr QMargins SIDEBAR_BRAND_MARGINS{8, 2, 8, 34};
inline constexpr QMargins SIDEBAR_CONTENT_MARGINS{0, 0, 0, 0};
inline constexpr QMargins TOPNAV_CONTENT_MARGINS{0, 0, 0, 0};

inline constexpr QMargins FOOTER_MARGINS{32, 14, 32, 14};
inline constexpr int CONTENT_FOOTER_GAP = 0;

}  // namespace velmora::gui
