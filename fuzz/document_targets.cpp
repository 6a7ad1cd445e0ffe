/*
 * Drives the readers, maskers and review writers of documents with the fuzzer's input, and takes
 * their refusals as a proper end. The two targets for markup and page content build a file around
 * the input and hand it to the targets for whole files, so both ways go through the same checks.
 * An exception that is no refusal, such as the logic_error of a broken promise, passes through
 * accepts() and leaves the target.
 */
#include <QByteArrayList>

#include "base/error.h"
#include "doc/pdf/masker.h"
#include "doc/pdf/plain_text.h"
#include "doc/review/clause_tags.h"
#include "doc/review/pdf_highlights.h"
#include "doc/wordml/body_blocks.h"
#include "doc/wordml/package.h"
#include "doc/wordml/plain_text.h"
#include "doc/wordml/wordml_annotations.h"
#include "doc/wordml/wordml_keeper.h"
#include "fuzz/targets.h"
#include "support/docx_builder.h"
#include "support/fake_masker.h"
#include "support/pdf_builder.h"

namespace velmora::fuzz {
namespace {

constexpr std::size_t MAX_PICKED_WORDS = 12;

const Regex RE_WORD{UR"(\p{Han}{2,3}|[A-Za-z]{3,}(?: [A-Za-z]+)?|\d{6,})"};
// <w:p>, </w:p> or <w:br w:type="page"/>
const Regex RE_TAG{UR"re(<(/?)((?:[a-z]\w*:)?[A-Za-z]+)(?: +[A-Za-z][\w:]*="[^"<&\x00-\x1f]*")* *(/?)>)re"};
const Regex RE_NO_CHARACTER_DATA{UR"([<>&\x00-\x08\x0b-\x1f\uFFFE\uFFFF])"};

// Far faster than the pipeline, and it masks something in any text: a few of its words, and a digit.
MaskedText mask_some_words(const FlatText& source) {
  Mapping words{{U"[姓名1]", U"张三"}, {U"[金额1]", U"5000元"}, {U"[地址1]", U"路\n1"}, {U"*", U"7"}};
  const std::vector<Match> found = RE_WORD.find_all(source.text);
  // The step grows with the number of words: 6 found give steps of 2 and three picks, 120 give
  // steps of 12 and ten picks. The picks never exceed MAX_PICKED_WORDS.
  for (std::size_t i = 0; i < found.size(); i += 2 + found.size() / MAX_PICKED_WORDS) {
    // Four entries are there already, so the numbers start at 4 and grow with the list. No two
    // picked words share a placeholder.
    words.push_back(
        {format_numbered_placeholder(Tag::Org, std::ssize(words), Language::Zh), Text(found[i].text())});
  }
  return test::fake_masker(std::move(words))(source);
}

// On stretches that overlap, and that begin and end within runs and lines.
review::ReviewIssues opinions_on(const std::vector<Text>& blocks) {
  review::ReviewIssues issues;
  for (Offset index = 0; index < std::ssize(blocks); ++index) {
    const Offset third = length(blocks[index]) / 3;
    // A block of 9 characters gives {3, 7} and {0, 4}, which share the character at 3. Below 3
    // characters `third` is 0 and the block gets no opinion.
    for (const Range quote : {Range{third, 2 * third + 1}, Range{0, third + 1}}) {
      if (third == 0) continue;
      issues.push_back(
          {review::block_ref_for(index), Text(slice(blocks[index], quote)), U"修改建议：删去。"});
    }
  }
  return issues;
}

// Whether `work` got through without refusing its input.
template <class Refusal = Error, class Work>
bool accepts(Work work) {
  try {
    work();
    return true;
  } catch (const Refusal&) {
    return false;
  }
}

// In the order of the markup, whatever a reader would make of its structure.
Text body_text(std::string_view docx) {
  wordml::Package package(docx);
  Text text;
  for (const wordml::Node node : package.root(package.main_part()).subtree()) {
    // A cut run has its properties copied, with any stray text in them that no reader shows.
    if (node.is(wordml::Ns::W, "t") && !node.ancestor(wordml::Ns::W, "rPr")) text += node.text();
  }
  return text;
}

std::vector<std::string> sections_of(std::string_view input) {
  std::vector<std::string> sections;
  // Splitting gives at least one section, even for an empty input, so a caller may use front()
  // unchecked.
  for (const QByteArray& section : QByteArray(input.data(), std::ssize(input)).split('\f')) {
    sections.push_back(section.toStdString());
  }
  return sections;
}

// Few mutations leave XML well-formed. Here any end tag closes the innermost element, and the end all others.
std::string well_formed(std::string_view markup) {
  const Text text = whole_characters(markup);
  Text mended;
  // The names of the elements still open, the innermost last.
  std::vector<TextView> open;
  const auto close = [&] {
    mended += concat(U"</", open.back(), U">");
    open.pop_back();
  };
  Offset done = 0;
  for (const Match& tag : RE_TAG.find_all(text)) {
    // What lies between two tags is taken as text. Stray angle brackets, ampersands and control
    // characters drop out, since they would break the XML; tabs and line feeds stay.
    mended += RE_NO_CHARACTER_DATA.replace(slice(text, done, tag.start()), U"");
    done = tag.end();
    if (tag.text(1).empty()) {
      // No reader agrees on what an element within a text means.
      if (!open.empty() && open.back() == U"w:t") close();
      mended += tag.text();
      // A tag that closes itself, as that of a page break does, opens nothing.
      if (tag.text(3).empty()) open.push_back(tag.text(2));
    } else if (!open.empty()) {
      // The name in the end tag is ignored. After the starts of w:p and w:r, an end tag of w:p
      // closes w:r, and w:p is closed at the end. An end tag with nothing open is dropped.
      close();
    }
  }
  while (!open.empty()) close();
  return to_utf8(mended);
}

wordml::ZipEntry part_from(std::string_view section) {
  // The heading `word/header1.xml w:hdr` names the part and passes w:hdr on for its root element.
  // With a name alone there is no space to cut at, so `name` equals `heading` and the markup
  // stands without a further root.
  const std::string_view heading = section.substr(0, section.find('\n'));
  const std::string_view name = heading.substr(0, heading.find(' '));
  const std::string markup = well_formed(section.substr(heading.size()));
  return {std::string(name),
          name == heading ? markup : test::xml_root(heading.substr(name.size() + 1), markup)};
}

}  // namespace

void process_docx(std::string_view input) {
  // Only an InputError counts as a refusal here; any other exception of the reader leaves the
  // target.
  accepts<InputError>([&] { wordml::plain_text(input); });
  accepts([&] { wordml::mask_docx(input, mask_some_words); });

  std::string commented;
  const bool reviewed = accepts([&] {
    const std::vector<Text> blocks = wordml::extract_body_paragraph_texts(input);
    require(wordml::build_body_paragraph_page_labels(input).size() == blocks.size(), "a block has a page");
    wordml::has_text_outside_blocks(input);
    commented = wordml::apply_review_comments_to_docx(input, opinions_on(blocks)).bytes;
  });
  // The text is compared in the order of the markup, before and after. `commented` is filled only
  // if every step above got through, so a refused file is not compared.
  require(!reviewed || body_text(commented) == body_text(input), "comments change no text");
}

void process_pdf(std::string_view input) {
  // Without readable text there is nothing further to try. After that the masker and the
  // highlighter run apart, so a refusal by one does not keep the other from its turn.
  if (!accepts([&] { pdf::plain_text(input); })) return;
  accepts([&] { pdf::mask_pdf(input, mask_some_words); });
  accepts([&] {
    const review::PortablePages blocks = review::extract_portable_pages(input);
    review::apply_review_highlights_to_pdf(input, blocks, opinions_on(review::block_texts(blocks)));
  });
}

void process_docx_markup(std::string_view input) {
  const std::vector<std::string> sections = sections_of(input);
  wordml::ZipEntries entries = test::DocxBuilder(well_formed(sections.front())).entries();
  for (std::size_t i = 1; i < sections.size(); ++i) {
    wordml::ZipEntry part = part_from(sections[i]);
    // A section replaces the entry of the same name, whether from the builder or from an earlier
    // section, so that the archive holds that name once.
    std::erase_if(entries, [&](const wordml::ZipEntry& entry) { return entry.name == part.name; });
    entries.push_back(std::move(part));
  }
  std::string bytes;
  if (accepts([&] { bytes = wordml::write_zip(entries); })) process_docx(bytes);
}

void process_pdf_content(std::string_view input) {
  std::vector<std::string> sections = sections_of(input);
  // Missing sections become empty and surplus ones are dropped, so the indexes 0 to 4 below exist
  // for any input.
  sections.resize(5);
  test::PdfBuilder builder;
  const std::string form = builder.form(sections[1]);
  // 4 by 4 samples of 8 bits take 16 bytes, the length of the data given.
  const std::string image = builder.stream(
      "/Subtype/Image/Width 4/Height 4/ColorSpace/DeviceGray/BitsPerComponent 8", "0123456789abcdef");
  builder.resources("/XObject<</X " + form + "/I " + image + ">>" + sections[3]).catalog(sections[4]);
  // The second page draws the form /X even if the content of the first does not.
  process_pdf(builder.page(sections[0], sections[2]).page("/X Do").bytes());
}

}  // namespace velmora::fuzz
