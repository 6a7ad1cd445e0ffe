#include "doc/pdf/redaction_plan.h"

#include <cmath>

#include "base/error.h"
#include "doc/pdf/lines.h"
#include "doc/pdf/text_layer.h"

namespace velmora::pdf {
namespace {

constexpr float MIN_SQUEEZE = 0.05F;
constexpr float MAX_CENTRED_SLACK = 3;  // in font sizes

// The glyphs of one edit on one line.
struct Gap {
  Spot first;
  Spot last;
};

// An edit of white space alone has no glyph to be drawn for, so it takes in the glyph before or after it.
Edits anchored(const FlatContent& flat, const Edits& edits) {
  const auto has_glyph = [&](Offset at) { return flat.spots[at].glyph >= 0; };
  const TextView text = flat.flat.text;
  Edits result;
  for (Edit edit : edits) {
    if (trim(slice(text, edit)).empty()) {
      if (trim(edit.text).empty()) continue;
      Offset from = edit.start;
      const Offset floor = result.empty() ? 0 : result.back().end;
      while (from > floor && !has_glyph(from - 1)) --from;
      if (from > floor) {
        edit = {{from - 1, edit.end}, text[from - 1] + edit.text};
      } else if (!result.empty()) {
        result.back().end = edit.end;
        result.back().text += edit.text;
        continue;
      } else {
        edit = {{edit.start, edit.end + 1}, concat(edit.text, after(text, edit.end, 1))};
      }
    }
    result.push_back(std::move(edit));
  }
  return result;
}

class Planner {
public:
  Planner(const Document& document, const Content& content, const FlatContent& flat, const LabelFont& font)
      : document_(document), content_(content), flat_(flat), font_(font) {
    for (const Page& page : content.pages) {
      pictured_.push_back(pictured_share(page));
      for (const Picture& picture : page.pictures) ++picture_uses_[document.call(pdf_to_num, picture.image)];
    }
  }

  void add(Edit edit) {
    take_whole_glyphs(edit);
    std::vector<Gap> gaps;
    bool is_new = true;
    for (Offset at = edit.start; at < edit.end; ++at) {
      const Spot& spot = flat_.spots[at];
      if (spot.glyph < 0) continue;
      if (gaps.empty() || gaps.back().last.line != spot.line) gaps.push_back({spot, spot});
      gaps.back().last = spot;
      is_new &= !plan_.labels.contains(glyph(spot).source);
      plan_.removed.insert(glyph(spot).source);
      touched_pages_.insert(spot.page);
    }
    if (gaps.empty()) return;

    const Text text = remove_chars(trim(edit.text), U"\t\n");
    const Gap& host = *std::ranges::max_element(gaps, {}, [&](const Gap& gap) { return squeeze(gap, text); });
    bool on_scan = false;
    for (const Gap& gap : gaps) on_scan |= erase_from_scans(gap) && &gap == &host;
    if (text.empty()) return;
    const fz_matrix to_page = on_scan ? content_.pages[host.first.page].to_page : glyph(host.first).to_page;
    const Label label{text, fz_concat(placement(host, text), fz_invert_matrix(to_page))};
    if (on_scan) {
      plan_.overlays[host.first.page].push_back(label);
    } else if (is_new) {
      // A form that is drawn on many pages gets its label once.
      plan_.labels.emplace(glyph(host.first).source, label);
    }
  }

  RedactionPlan finish() {
    for (const int page : touched_pages_) remove_companions(content_.pages[page]);
    return std::move(plan_);
  }

private:
  const Glyph& glyph(const Spot& spot) const { return content_.pages[spot.page].glyphs[spot.glyph]; }

  // A ligature goes as a whole, so its other letters are drawn anew.
  void take_whole_glyphs(Edit& edit) {
    const auto same_glyph = [&](Offset at) {
      const auto& spots = flat_.spots;
      return at > 0 && at < std::ssize(spots) && spots[at].glyph >= 0 &&
             spots[at].glyph == spots[at - 1].glyph && spots[at].page == spots[at - 1].page;
    };
    while (same_glyph(edit.start)) edit.text.insert(0, 1, flat_.flat.text[--edit.start]);
    while (same_glyph(edit.end)) edit.text += flat_.flat.text[edit.end++];
  }

  float width(const Gap& gap) const {
    const Glyph& first = glyph(gap.first);
    const Glyph& last = glyph(gap.last);
    return std::hypot(last.start.x - first.start.x, last.start.y - first.start.y) + last.advance;
  }

  // 1 when the text fits at the size of the glyphs.
  float squeeze(const Gap& gap, TextView text) const {
    const float natural = std::max(font_.width(text), 0.1F) * glyph(gap.first).size;
    return std::clamp((width(gap) + gap.last.room) / natural, MIN_SQUEEZE, 1.0F);
  }

  // From the baseline at the start of the gap, with y up, to the page.
  fz_matrix frame(const Gap& gap) const {
    const Glyph& first = glyph(gap.first);
    const fz_point along = first.direction;
    return {along.x, along.y, along.y, -along.x, first.start.x, first.start.y};
  }

  // Text that is too long is made both smaller and narrower, which reads better than either alone.
  fz_matrix placement(const Gap& gap, TextView text) const {
    const float size = glyph(gap.first).size;
    const float fit = squeeze(gap, text);
    const float slack = width(gap) - font_.width(text) * size;
    const float indent = slack > 0 && slack < MAX_CENTRED_SLACK * size ? slack / 2 : 0;
    return fz_concat({size * fit, 0, 0, size * std::sqrt(fit), indent, 0}, frame(gap));
  }

  // Returns whether the reader sees a picture there, and not the glyphs. A picture that many pages have
  // behind their text is stationery, and stays.
  bool erase_from_scans(const Gap& gap) {
    const Glyph& first = glyph(gap.first);
    const fz_rect box{-0.05F * first.size, -0.3F * first.size, width(gap) + 0.05F * first.size, first.size};
    bool hidden = false;
    for (const Picture& picture : content_.pages[gap.first.page].pictures) {
      const fz_rect area = fz_intersect_rect(
          fz_transform_rect(box, fz_concat(frame(gap), fz_invert_matrix(picture.to_page))), fz_unit_rect);
      if (fz_is_empty_rect(area) || (!first.invisible && pictured_[gap.first.page] < SCAN_SHARE)) continue;
      const bool covers =
          picture.glyphs_before > gap.first.glyph && !document_.member(picture.image, "SMask");
      const int number = document_.call(pdf_to_num, picture.image);
      if (first.invisible || covers) {
        if (!picture.image)
          throw InputError("该 PDF 的扫描图像无法修改，不能可靠脱敏；请重新导出 PDF 后再试。");
        hidden = true;
      } else if (!picture.image || picture_uses_[number] > 1) {
        continue;
      }
      plan_.erasures[number].push_back(area);
    }
    return hidden;
  }

  // Overprints of removed glyphs, and the blanks between two of them.
  void remove_companions(const Page& page) {
    const std::vector<int> originals = find_overprinted(page);
    std::optional<int> last_removed;
    for (int index = 0; index < std::ssize(page.glyphs); ++index) {
      if (page.glyphs[index].is_blank()) continue;
      if (!plan_.removed.contains(page.glyphs[originals[index]].source)) {
        last_removed.reset();
        continue;
      }
      const bool continues = last_removed && !plan_.labels.contains(page.glyphs[index].source);
      for (int i = continues ? *last_removed : index; i <= index; ++i)
        plan_.removed.insert(page.glyphs[i].source);
      last_removed = index;
    }
  }

  const Document& document_;
  const Content& content_;
  const FlatContent& flat_;
  const LabelFont& font_;
  std::vector<float> pictured_;
  std::map<int, int> picture_uses_;
  std::set<int> touched_pages_;
  RedactionPlan plan_;
};

}  // namespace

RedactionPlan plan_redaction(const Document& document, const Content& content, const FlatContent& flat,
                             const Edits& edits, const LabelFont& font) {
  Planner planner(document, content, flat, font);
  for (const Edit& edit : anchored(flat, edits)) planner.add(edit);
  return planner.finish();
}

}  // namespace velmora::pdf
