// What an upload area says about the file that was picked.
#pragma once

#include <QString>
#include <cstdint>

class QStackedWidget;

namespace velmora::gui {

// "512 B", "1.5 KB", "2.0 MB".
QString format_file_size(std::int64_t bytes);

// "Word 文档", "PDF 文档" or "文档". The suffix may lack its dot.
QString document_type_label(const QString& suffix);

// "2.0 KB · Word 文档".
QString word_selected_meta_line(std::int64_t size_bytes, const QString& suffix);

// "2.0 KB · 标准审核 · 均衡审阅 · 立场：中性", which are also the titles that stand in for blank ones.
QString review_selected_meta_line(std::int64_t size_bytes, const QString& mode_title,
                                  const QString& style_title, const QString& party_title);

// Shows the stack's second page when a file is selected, else its first.
void set_upload_stack_page(QStackedWidget* stack, bool selected);

}  // namespace velmora::gui
