/*
 * Checks a written document against the plan in two independent ways, and throws at the first
 * mismatch. First the output is read back, and verify_glyphs walks the source glyphs in drawing
 * order, ticking off what WrittenPage holds. Then MuPDF renders the page from both documents into
 * an OriginDevice that records where glyphs begin, and verify_rendering compares these points with
 * the glyphs that were read.
 */
#include "doc/pdf/verification.h"

#include <cmath>
#include <span>
#include <unordered_set>

#include "base/error.h"

namespace velmora::pdf {
namespace {

constexpr float TOLERANCE = 0.25F;  // in points

// Tells whether a point lies within one to two tolerances of a known one.
class PointSet {
public:
  void add(fz_point point) { cells_.insert(cell(point, 0, 0)); }

  // Near points can fall into neighbouring cells, so those are searched too: with a cell of 0.25,
  // 0.12 rounds to step 0 and 0.13 to step 1.
  bool has(fz_point point) const {
    for (const int x : {0, -1, 1}) {
      for (const int y : {0, -1, 1}) {
        if (cells_.contains(cell(point, x, y))) return true;
      }
    }
    return false;
  }

private:
  static std::uint64_t cell(fz_point point, int x, int y) {
    const auto step = [](float value, int by) {
      // Negative steps wrap around in unsigned arithmetic. They do so alike in add and has, so the
      // keys still agree.
      return static_cast<std::uint64_t>(std::llround(value / TOLERANCE)) + by;
    };
    return (step(point.x, x) << 32) + step(point.y, y);
  }

  std::unordered_set<std::uint64_t> cells_;
};

// The base has to stay the first member: MuPDF allocates the whole struct and hands back an
// fz_device pointer, which the callbacks cast to this type.
struct OriginDevice {
  fz_device base;
  std::vector<fz_point>* origins;
  const fz_font* fallback;
};

// Rest takes up the colour or clip arguments in which the callbacks differ. They are called from C
// code, through which no exception may pass; noexcept ends the program instead.
template <class... Rest>
void note_origins(fz_context*, fz_device* device, const fz_text* text, fz_matrix to_page, Rest...) noexcept {
  auto& noted = *reinterpret_cast<OriginDevice*>(device);
  for (const fz_text_span* span = text->head; span; span = span->next) {
    // MuPDF draws a font that it cannot load a byte at a time in a fallback, also where no glyph of the file
    // begins. Such glyphs are checked as they were read.
    if (span->font == noted.fallback) continue;
    for (const fz_text_item& item : std::span(span->items, span->len)) {
      // Further characters of a ligature have no glyph.
      if (item.gid < 0) continue;
      noted.origins->push_back(fz_transform_point_xy(item.x, item.y, to_page));
    }
  }
}

template <class... Rest>
void note_stroked_origins(fz_context* context, fz_device* device, const fz_text* text, const fz_stroke_state*,
                          fz_matrix to_page, Rest...) noexcept {
  note_origins(context, device, text, to_page);
}

std::vector<fz_point> rendered_origins(const Document& document, int page) {
  std::vector<fz_point> origins;
  const auto device =
      document.make(fz_drop_device, fz_new_device_of_size, static_cast<int>(sizeof(OriginDevice)));
  // Held until the page has run, because the callbacks recognise the fallback by its address.
  const auto fallback = document.make(pdf_drop_font, pdf_load_hail_mary_font, document.get());
  auto& noting = *reinterpret_cast<OriginDevice*>(device.get());
  noting.origins = &origins;
  noting.fallback = fallback->font;
  device->fill_text = note_origins;
  device->clip_text = note_origins;
  // Invisible text arrives here, so a hidden text layer is compared as well.
  device->ignore_text = note_origins;
  device->stroke_text = note_stroked_origins;
  device->clip_stroke_text = note_stroked_origins;
  document.run_page(page, device.get(), Document::Layers::Content);
  return origins;
}

// The glyphs of a written page, to be ticked off in the order of drawing.
class WrittenPage {
public:
  WrittenPage(const Content& content, int page) : content_(content), glyphs_(content.pages[page].glyphs) {}

  void expect_glyph(const Glyph& wanted, const Code& code) {
    const Glyph& glyph = next();
    // The glyph must have the same code bytes and lie within 0.25 points of its old place; a shift
    // of 0.2 passes and one of 0.3 fails.
    const float shift = std::hypot(glyph.origin.x - wanted.origin.x, glyph.origin.y - wanted.origin.y);
    if (content_.streams[glyph.source.stream].codes[glyph.source.code].bytes != code.bytes ||
        shift > TOLERANCE) {
      fail_verification();
    }
  }

  void expect_label(const Label& label) {
    // Takes one written glyph for each character, so a label of three characters uses up three
    // glyphs.
    for (const char32_t c : label.text) {
      if (next().text != Text{c}) fail_verification();
    }
  }

  bool at_end() const { return position_ == glyphs_.size(); }

private:
  const Glyph& next() {
    // Running out of glyphs means that the output lost some. The opposite case, glyphs left over,
    // is caught by at_end in verify_glyphs.
    if (at_end()) fail_verification();
    return glyphs_[position_++];
  }

  const Content& content_;
  const std::vector<Glyph>& glyphs_;
  std::size_t position_ = 0;
};

void verify_glyphs(const Content& content, int index, const RedactionPlan& plan, const Content& written) {
  const Page& page = content.pages[index];
  WrittenPage output(written, index);
  const auto expect = [&](std::span<const Glyph> glyphs) {
    for (const Glyph& glyph : glyphs) {
      const CodeRef code = glyph.source;
      // The label comes before its glyph, as the rewriting puts it there, and is expected whether
      // or not that glyph was removed.
      if (const auto label = plan.labels.find(code); label != plan.labels.end())
        output.expect_label(label->second);
      if (!plan.removed.contains(code))
        output.expect_glyph(glyph, content.streams[code.stream].codes[code.code]);
    }
  };
  // Overlays are appended to the page's own content and annotations are drawn later, so the
  // overlay labels are expected between the two.
  expect(std::span(page.glyphs).first(page.glyphs_before_annotations));
  if (plan.overlays.contains(index)) {
    for (const Label& label : plan.overlays.at(index)) output.expect_label(label);
  }
  expect(std::span(page.glyphs).subspan(page.glyphs_before_annotations));
  if (!output.at_end()) fail_verification();
}

void verify_rendering(const std::vector<fz_point>& before, const Page& page, const RedactionPlan& plan,
                      const std::vector<fz_point>& after, const Page& written) {
  PointSet read;
  PointSet removed;
  PointSet rendered;
  for (const Glyph& glyph : written.glyphs) read.add(glyph.origin);
  for (const Glyph& glyph : page.glyphs) {
    if (plan.removed.contains(glyph.source)) removed.add(glyph.origin);
  }
  for (const fz_point origin : after) {
    // A rendered glyph that the reading of the output does not know would be text that the first
    // check never saw.
    if (!read.has(origin)) fail_verification();
    rendered.add(origin);
  }
  for (const fz_point origin : before) {
    // A point of the source may be missing from the output if a removed glyph began there, and for
    // no other reason.
    if (!rendered.has(origin) && !removed.has(origin)) fail_verification();
  }
}

}  // namespace

void fail_verification() {
  throw Error("脱敏后的 PDF 未通过校验，未生成文件；请改用 Word 原件，或重新导出 PDF 后再试。");
}

void verify_pages(const Document& source, const Content& content, const RedactionPlan& plan,
                  const Document& output, const Progress& progress) {
  const Content written = read_content(output);
  // The loop uses one index for both documents, so their page counts must agree first.
  if (written.pages.size() != content.pages.size()) fail_verification();
  for (int index = 0; index < output.page_count(); ++index) {
    report(progress, static_cast<double>(index) / output.page_count(), "正在校验结果…");
    verify_glyphs(content, index, plan, written);
    // The renderer repeats a pattern's text at places of its own.
    if (content.pages[index].has_tiled_text) continue;
    verify_rendering(rendered_origins(source, index), content.pages[index], plan,
                     rendered_origins(output, index), written.pages[index]);
  }
}

}  // namespace velmora::pdf
