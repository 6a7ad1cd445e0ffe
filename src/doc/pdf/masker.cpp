/*
 * Takes a PDF from its bytes to masked bytes and checks the outcome. The text of the pages and the
 * strings stored beside it go to the masker as one text, and the edits that come back are divided
 * again by position. Strings are rewritten first; the page edits become a plan that drives the
 * rewriting of streams and the erasing of image areas. The saved file is then opened anew and
 * compared, so a failed check throws before a result is returned.
 */
#include "doc/pdf/masker.h"

#include "doc/pdf/hidden_text.h"
#include "doc/pdf/image_erasing.h"
#include "doc/pdf/stream_rewriting.h"
#include "doc/pdf/text_layer.h"
#include "doc/pdf/verification.h"

namespace velmora::pdf {
namespace {

using Kind = StoredString::Kind;

// The share of the edits that falls in `range`, counted from its start. One that comes from before it has
// left its text there.
Edits edits_within(const Edits& edits, Range range) {
  Edits share;
  // The binary search needs edits in order of position. For the range 10 to 20, an edit of 8 to 12
  // becomes 0 to 2 without text, and one of 18 to 25 becomes 8 to 10 with its text.
  auto edit = std::ranges::lower_bound(edits, range.start, {}, &Edit::end);
  for (; edit != edits.end() && edit->start <= range.end; ++edit) {
    const Range inside{std::max(edit->start, range.start), std::min(edit->end, range.end)};
    share.push_back({inside.shifted(-range.start), edit->start < range.start ? Text() : edit->text});
  }
  return share;
}

Text without_originals(TextView text, const KnownOriginals& originals) {
  const Ranges placeholders = RE_ANY_NUMBERED_PLACEHOLDER.find_ranges(text);
  Edits edits = originals.find(text);
  // Part of a placeholder may equal a known original and has to stay as it is.
  std::erase_if(edits, [&](const Edit& edit) { return covered_by_any(edit, placeholders); });
  return apply_edits(text, edits);
}

// Bookmarks, notes and the like go through the pipeline as further lines. Returns where each of them stands.
Ranges append_strings(Text& text, const std::vector<StoredString>& strings) {
  Ranges places;
  for (const StoredString& string : strings) {
    const Offset start = length(text);
    // One character replaces one, so offsets in the line also hold in the stored string. An
    // identifier adds no line; its place only keeps the two lists in step and must not be used.
    if (string.kind != Kind::Identifier) text += replace_all(string.text, U"\r", U"\n") + U'\n';
    places.push_back({start, length(text) - 1});
  }
  return places;
}

void mask_strings(Document& document, const std::vector<StoredString>& strings, const Ranges& places,
                  TextView source, const MaskedText& masked) {
  // A bare figure in a field is known for what it is only on the page, where its label stands beside it.
  KnownOriginals shown;
  for (const Edit& edit : masked.edits) shown.add(slice(source, edit), edit.text);

  for (std::size_t i = 0; i < strings.size(); ++i) {
    const StoredString& string = strings[i];
    Text text = string.text;
    // These offsets count in the unchanged string, so this step comes before the searches for
    // originals.
    if (string.kind != Kind::Identifier) text = apply_edits(text, edits_within(masked.edits, places[i]));
    if (string.kind == Kind::FieldValue) text = without_originals(text, shown);
    text = without_originals(text, masked.originals);
    if (text != string.text) replace_string(document, string, text);
  }
  rewrite_chosen_names(document, [&](TextView name) { return without_originals(name, masked.originals); });
}

void verify_strings(const Document& output, const KnownOriginals& originals) {
  for (const StoredString& string : stored_strings(output)) {
    if (without_originals(string.text, originals) != string.text) fail_verification();
  }
}

}  // namespace

MaskedDocument mask_pdf(std::string_view bytes, const Masker& masker, const Progress& progress) {
  Document document(bytes);
  std::vector<std::string> warnings = remove_unmaskable(document);
  const Content content = read_content(document, progress_between(progress, 0, 0.1));
  require_text_layer(content);
  empty_undrawn_streams(document, content);

  const FlatContent pages = flatten(content);
  const std::vector<StoredString> strings = stored_strings(document);
  // A copy, so that pages.flat keeps the length of the page text alone, which bounds the page
  // edits below.
  FlatText flat = pages.flat;
  const Ranges places = append_strings(flat.text, strings);
  MaskedText masked = masker(flat);

  report(progress, 0.85, "正在写入 PDF…");
  mask_strings(document, strings, places, flat.text, masked);
  LabelFont font(document);
  const Edits page_edits = edits_within(masked.edits, {0, length(pages.flat.text) - 1});
  const RedactionPlan plan = plan_redaction(document, content, pages, page_edits, font);
  rewrite_streams(document, content, plan, font);
  for (const auto& [image, areas] : plan.erasures) erase_image_areas(document, image, areas);
  MaskedDocument result{document.save(), std::move(masked.mapping), text_layer_warnings(content)};

  const Document output(result.bytes);
  // The input is opened again for the comparison, because `document` has been altered by now.
  verify_pages(Document(bytes), content, plan, output, progress_between(progress, 0.9, 1));
  verify_strings(output, masked.originals);
  for (const auto& more : {warnings, masked.warnings}) {
    result.warnings.insert(result.warnings.end(), more.begin(), more.end());
  }
  return result;
}

}  // namespace velmora::pdf
