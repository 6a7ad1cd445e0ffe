// Whether the text of a PDF can be read at all.
#pragma once

#include <string>
#include <vector>

#include "doc/pdf/content.h"

namespace velmora::pdf {

constexpr const char* NO_TEXT_LAYER_MESSAGE = "PDF 文件中没有可提取文本；暂不支持扫描件或图片 PDF。";

// Throws InputError when there is no text, or when much of it is in fonts that do not say what their glyphs
// mean: such a file looks fine, but nothing could be found in it.
void require_text_layer(const Content& content);

// "第 2、4-5 页" for the pages that are only a picture; empty when there is none.
std::string list_scanned_pages(const Content& content);

// For the user: the pages with pictures or unreadable characters, which masking cannot look into.
std::vector<std::string> text_layer_warnings(const Content& content);

// The share of the page that its pictures cover. From SCAN_SHARE on it may be a scan.
float pictured_share(const Page& page);
constexpr float SCAN_SHARE = 0.5F;

}  // namespace velmora::pdf
