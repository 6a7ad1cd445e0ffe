/*
 * Fills HTML templates to make a report on a mapping. cells() makes the four cells of one table
 * row, and mapping_report_html() joins a heading row and one row for each entry, then sets the
 * table in the page. Names and cell texts are escaped on their way in; the finished table is not,
 * as it is already markup.
 */
#include "gui/widgets/mapping_report.h"

#include <QDateTime>
#include <array>

#include "gui/theme/build_facts.h"

namespace velmora::gui {
namespace {

const QString REPORT =
    R"(<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:w="urn:schemas-microsoft-com:office:word">)"
    R"(<head><meta charset="utf-8"><title>脱敏结果说明</title></head>)"
    R"(<body style="font-family:'Microsoft YaHei','PingFang SC',sans-serif;font-size:11pt;color:#1f2329;">)"
    R"(<h2 style="font-size:16pt;">脱敏结果说明</h2>)"
    R"(<p>源文档：%1<br/>导出时间：%2<br/>共识别 %3 类敏感字段，%4 处。</p>)"
    R"(<table style="border-collapse:collapse;width:100%;font-size:10.5pt;">%5</table>)"
    R"(<p style="color:#8f959e;font-size:9pt;">由 %6 生成</p></body></html>)";

const QString CELL = R"(<%1 style="border:1px solid #dee0e3;padding:6px 10px;%2">%3</%1>)";

// The last cell is the count, which stands at the right.
QString cells(const QString& element, const QString& text_style, const std::array<QString, 4>& texts) {
  QString html;
  for (const QString& text : texts) {
    // One arg() call with all the texts replaces in a single pass, so a %1 inside a cell's text
    // stays as it is. The last cell is found by address, since an earlier one may hold an equal
    // text.
    html +=
        CELL.arg(element, &text == &texts.back() ? "text-align:right;" : text_style, text.toHtmlEscaped());
  }
  return html;
}

}  // namespace

QString mapping_report_html(const QString& source_name, const MappingDisplayRows& rows) {
  QString table = R"(<tr style="background:#f5f6f7;">)" +
                  cells("th", "text-align:left;", {"类型", "原文内容", "脱敏后", "出现次数"}) + "</tr>";
  for (const MappingDisplayRow& row : rows) {
    // A count of 0 leaves its cell blank.
    const QString count = row.count == 0 ? QString() : QString::number(row.count);
    table += "<tr>" + cells("td", "", {row.type, row.original, row.masked, count}) + "</tr>";
  }
  // A single call here too: in a chain, a %2 in the source name would be replaced by the time.
  return REPORT.arg(source_name.isEmpty() ? "脱敏结果" : source_name.toHtmlEscaped(),
                    QDateTime::currentDateTime().toString("yyyy/MM/dd HH:mm:ss"),
                    QString::number(rows.size()), QString::number(vadedar_hit_stats(rows).hits), table,
                    APP_VERSION_BETA_LABEL.toHtmlEscaped());
}

}  // namespace velmora::gui
