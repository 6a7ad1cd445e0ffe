/*
 * Turns what is known of a chosen file into the short texts shown for it, joined by middle dots,
 * and switches a stack between its two pages. The functions keep no state.
 */
#include "gui/widgets/picked_file_facts.h"

#include <QStackedWidget>
#include <array>
#include <charconv>

namespace velmora::gui {
namespace {

constexpr std::int64_t KB = 1024;
constexpr std::int64_t MB = KB * KB;

// Halves go to the even digit, which QString::number does not promise.
QString one_decimal(double value) {
  // Room enough: the largest 64-bit size in MB has 13 digits before the point.
  std::array<char, 32> digits{};
  const char* end =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 1).ptr;
  return QString::fromLatin1(digits.data(), end - digits.data());
}

QString title_or(const QString& title, const QString& fallback) {
  // A title of nothing but spaces counts as missing.
  return title.trimmed().isEmpty() ? fallback : title.trimmed();
}

}  // namespace

QString format_file_size(std::int64_t bytes) {
  if (bytes < KB) return QString::number(bytes) + " B";
  const auto size = static_cast<double>(bytes);
  // Units step by 1024: 1023 stays "1023 B", 1536 gives "1.5 KB", and 1048576 gives "1.0 MB".
  return bytes < MB ? one_decimal(size / KB) + " KB" : one_decimal(size / MB) + " MB";
}

QString document_type_label(const QString& suffix) {
  // The dot is optional and case does not matter: ".DOCX" and "docx" both become "docx".
  const QString extension = suffix.toLower().mid(suffix.startsWith('.') ? 1 : 0);
  if (extension == "doc" || extension == "docx") return "Word 文档";
  return extension == "pdf" ? "PDF 文档" : "文档";
}

QString word_selected_meta_line(std::int64_t size_bytes, const QString& suffix) {
  return format_file_size(size_bytes) + " · " + document_type_label(suffix);
}

QString review_selected_meta_line(std::int64_t size_bytes, const QString& mode_title,
                                  const QString& style_title, const QString& party_title) {
  // One arg() call with all the values fills the places in a single pass, so a "%1" inside a title
  // stays as text.
  return QString("%1 · %2 · %3 · 立场：%4")
      .arg(format_file_size(size_bytes), title_or(mode_title, "标准审核"), title_or(style_title, "均衡审阅"),
           title_or(party_title, "中性"));
}

void set_upload_stack_page(QStackedWidget* stack, bool selected) {
  // The stack must hold its unselected page first and its selected page second.
  stack->setCurrentIndex(selected ? 1 : 0);
}

}  // namespace velmora::gui
