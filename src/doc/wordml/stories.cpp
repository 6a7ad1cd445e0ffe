/*
 * Turns the XML of each part into lines of text that remember their nodes. A StoryReader goes down
 * through the blocks of a part, collects each paragraph as fragments with a layer, and writes the
 * current ones at once. Nested blocks wait in a queue until the block around them is done.
 * Paragraphs with other layers and the instructions of fields are written at the end of the part,
 * so they never split a line. is_story_text() has to agree with what the reader takes, because the
 * side text leaves out whatever it claims.
 */
#include "doc/wordml/stories.h"

#include <deque>
#include <utility>

#include "doc/wordml/field_codes.h"

namespace velmora::wordml {
namespace {

// When a stretch of a paragraph is to be seen.
enum class Layer {
  Plain,
  Inserted,
  Deleted,
  Withdrawn,  // inserted by one reviser and deleted by another
  Hidden,
  Fallback,
};

// The text of a node, or a separator that has none.
struct Fragment {
  Node node;
  Text text;
  Layer layer = Layer::Plain;
};
using Fragments = std::vector<Fragment>;

enum class Place { Body, HeaderCell, BodyCell };

struct Paragraph {
  Fragments fragments;
  Place place = Place::Body;
};

// A field between its `begin` and its `end`. Text goes to the instruction until `separate` sets
// `in_result`. The deleted instruction is gathered apart, so that old and new wording are not
// parsed as one.
struct OpenField {
  Fragments instruction;
  Fragments deleted_instruction;
  bool in_result = false;
};

bool is_current(Layer layer) {
  return layer == Layer::Plain || layer == Layer::Inserted;
}

bool is_text_element(Node node) {
  return (node.name() == "t" && (node.ns() == Ns::W || node.ns() == Ns::Math || node.ns() == Ns::Drawing)) ||
         node.is(Ns::W, {"delText", "noBreakHyphen"});
}

bool is_instruction(Node node) {
  return node.is(Ns::W, {"instrText", "delInstrText"});
}

bool is_paragraph(Node node) {
  return node.is(Ns::W, "p") || node.is(Ns::Drawing, "p");
}

// Tab stops are no tabs, and a phonetic guide would stand in the middle of the word that it explains.
bool is_outside_stories(Node node) {
  return node.is(Ns::W, {"pPr", "rPr", "rt"});
}

bool is_on(Node property) {
  return property && !is_among(property.attribute(Ns::W, "val").value(), {"0", "false", "off"});
}

TextView separator_for(Node node) {
  if (node.is(Ns::W, {"tab", "ptab"})) return U"\t";
  if (node.is(Ns::W, {"br", "cr"}) || node.is(Ns::Drawing, "br")) return U"\n";
  return node.is(Ns::W, "sym") ? U" " : U"";
}

// Deletion is tested first, since it also changes a layer that is already set: a `del` within an
// `ins` goes from Plain to Inserted to Withdrawn. Otherwise a layer that is not current holds for
// everything below it, so an insertion inside a fallback stays Fallback.
Layer layer_within(Node node, Layer outer) {
  if (node.is(Ns::W, {"del", "moveFrom"}))
    return outer == Layer::Inserted ? Layer::Withdrawn : Layer::Deleted;
  if (!is_current(outer)) return outer;
  if (node.is(Ns::W, {"ins", "moveTo"})) return Layer::Inserted;
  if (node.is(Ns::Compatibility, "Fallback")) return Layer::Fallback;
  if (node.is(Ns::W, "r") && is_on(node.child(Ns::W, "rPr").child(Ns::W, "vanish"))) return Layer::Hidden;
  return outer;
}

// A paragraph whose mark is deleted runs on into the next.
bool runs_on(Node paragraph) {
  return paragraph.child(Ns::W, "pPr").child(Ns::W, "rPr").child(Ns::W, "del") &&
         paragraph.next_sibling().is(Ns::W, "p");
}

bool is_header_row(Node row) {
  if (is_on(row.child(Ns::W, "trPr").child(Ns::W, "tblHeader"))) return true;
  // A table of one row is a layout, and has no header.
  return row.parent().child(Ns::W, "tr") == row && row.parent().children(Ns::W, "tr").size() > 1;
}

// Adds the part of the fragments' joined text that `range` covers.
void add_range(TextMap& map, const Fragments& fragments, Range range) {
  // `range` is moved along so that it is always relative to the fragment at hand. With fragments
  // of 5 and 8 characters and the range 3 to 9, the first gives 3 to 5 at offset 3. The range then
  // becomes -2 to 4, so the second gives 0 to 4 at offset 0, and the next shift ends the loop.
  for (const Fragment& fragment : fragments) {
    map.add(fragment.node, slice(fragment.text, range), std::max<Offset>(range.start, 0));
    range = range.shifted(-length(fragment.text));
    if (range.end <= 0) break;
  }
}

// Reads one part and is then done with, since its queues and open fields belong to that part. The
// text is appended to the Stories it was given, which must outlive it.
class StoryReader {
public:
  StoryReader(Stories& stories, Reading reading) : stories_(stories), map_(stories.text), reading_(reading) {}

  void read_part(Node root) {
    // The part's root is the first block, and text boxes or tables met inside paragraphs are added
    // behind it while the loop runs.
    pending_blocks_ = {root};
    while (!pending_blocks_.empty()) {
      read_block(pending_blocks_.front(), Place::Body);
      pending_blocks_.pop_front();
      // The line ends before the next block starts, so a text box cannot join the last paragraph.
      // Fields that were never ended are closed here, or their instructions would be lost.
      end_line();
      while (!open_fields_.empty()) close_field();
    }
    if (reading_ == Reading::Visible) return;
    for (const Paragraph& paragraph : layered_) add_other_layers(paragraph);
    for (const Fragments& instruction : instructions_) add_instruction(instruction);
  }

private:
  // Separators are put off until text follows, since a cell's last paragraph ends in a tab.
  void begin_text() { map_.add_fixed(std::exchange(separator_, {})); }
  // Whatever separator is waiting, a tab included, becomes a line end, as no further cell follows.
  // With none waiting, nothing is added.
  void end_line() {
    if (!separator_.empty()) map_.add_fixed(U"\n");
    separator_ = {};
  }

  bool is_left_out(Node node) const {
    return is_outside_stories(node) ||
           (reading_ == Reading::Visible && node.is(Ns::Compatibility, "Fallback"));
  }

  void read_block(Node node, Place place) {
    if (is_left_out(node)) return;
    // A run outside any paragraph is against the schema, but is text all the same.
    if (is_paragraph(node) || node.is(Ns::W, {"r", "fldSimple"}) || node.is(Ns::Math, "oMath") ||
        is_text_element(node) || is_instruction(node)) {
      read_paragraph(node, place);
      return;
    }
    const bool is_row = node.is(Ns::W, "tr");
    if (is_row) place = is_header_row(node) ? Place::HeaderCell : Place::BodyCell;
    for (const Node child : node.children()) read_block(child, place);
    // Replaces the line end left by the cell's last paragraph, and the row in turn replaces the
    // last cell's tab. Cells A and B thus read as "A", tab, "B", line end, while paragraphs within
    // one cell keep their line ends.
    if (node.is(Ns::W, "tc")) separator_ = U"\t";
    if (is_row) separator_ = U"\n";
  }

  void read_paragraph(Node node, Place place) {
    Paragraph paragraph{{}, place};
    collect(node, Layer::Plain, paragraph.fragments);
    // The separator must be written before `start` is taken, or the cell's mark would begin with
    // the tab or line end of what came before.
    begin_text();
    const Offset start = map_.size();
    bool layered = false;
    for (const Fragment& fragment : paragraph.fragments) {
      if (is_current(fragment.layer)) {
        add(fragment);
      } else {
        layered = true;
      }
    }
    mark_cell(start, place);
    // begin_text() has emptied the separator, so leaving it empty lets the next paragraph continue
    // the same line.
    if (!runs_on(node)) separator_ = U"\n";
    if (layered) layered_.push_back(std::move(paragraph));
  }

  void collect(Node node, Layer layer, Fragments& fragments) {
    if (is_left_out(node)) return;
    layer = layer_within(node, layer);
    if (is_text_element(node)) {
      fragments.push_back({node, read_node(node), layer});
    } else if (const TextView separator = separator_for(node); !separator.empty()) {
      fragments.push_back({{}, Text(separator), layer});
    } else {
      follow_fields(node);
    }
    for (Node child = node.first_child(); child; child = child.next_sibling()) {
      // Only queued here: read_part() gets to these blocks after the present one, and reads them
      // with a place of their own.
      if (is_paragraph(child) || child.is(Ns::W, {"txbxContent", "tbl"})) {
        pending_blocks_.push_back(child);
      } else {
        collect(child, layer, fragments);
      }
    }
  }

  void follow_fields(Node node) {
    if (is_instruction(node)) {
      // The result of a nested field is part of the instruction around it.
      const auto field = std::find_if(open_fields_.rbegin(), open_fields_.rend(),
                                      [](const OpenField& open) { return !open.in_result; });
      // An instruction with no field to take it opens one, so that its text is still read.
      OpenField& owner = field == open_fields_.rend() ? open_fields_.emplace_back() : *field;
      (node.name() == "instrText" ? owner.instruction : owner.deleted_instruction)
          .push_back({node, node.text()});
    } else if (node.is(Ns::W, "fldSimple")) {
      const Node instruction = node.attribute(Ns::W, "instr");
      instructions_.push_back({{instruction, instruction.text()}});
    } else if (node.is(Ns::W, "fldChar")) {
      const std::string type = node.attribute(Ns::W, "fldCharType").value();
      if (type == "begin") open_fields_.emplace_back();
      if (type == "separate" && !open_fields_.empty()) open_fields_.back().in_result = true;
      if (type == "end" && !open_fields_.empty()) close_field();
    }
  }

  void close_field() {
    instructions_.push_back(std::move(open_fields_.back().instruction));
    instructions_.push_back(std::move(open_fields_.back().deleted_instruction));
    open_fields_.pop_back();
  }

  void add(const Fragment& fragment) {
    if (fragment.node) {
      map_.add(fragment.node, fragment.text);
    } else {
      map_.add_fixed(fragment.text);
    }
  }

  void mark_cell(Offset start, Place place) {
    if (place != Place::Body) map_.mark_cell(start, place == Place::HeaderCell);
  }

  // The deleted half of a telephone number is only recognised beside the half that stayed.
  void add_other_layers(const Paragraph& paragraph) {
    for (const Layer layer : {Layer::Deleted, Layer::Withdrawn, Layer::Hidden, Layer::Fallback}) {
      const auto is_own = [&](const Fragment& fragment) { return fragment.layer == layer && fragment.node; };
      if (std::ranges::none_of(paragraph.fragments, is_own)) continue;
      const Offset start = map_.size();
      for (const Fragment& fragment : paragraph.fragments) {
        if (fragment.layer == layer) {
          add(fragment);
        } else if (layer == Layer::Deleted ? fragment.layer == Layer::Plain : is_current(fragment.layer)) {
          map_.add_fixed(fragment.text);
        }
      }
      mark_cell(start, paragraph.place);
      map_.add_fixed(U"\n");
    }
  }

  void add_instruction(const Fragments& fragments) {
    Text instruction;
    // An instruction may be split over several runs, even within a word, so it is joined for
    // parsing and add_range() leads each argument back to its nodes.
    for (const Fragment& fragment : fragments) instruction += fragment.text;
    const FieldArguments arguments = parse_field_arguments(instruction);
    // Taken by reference because `last` below compares addresses, which a copy would never match.
    for (const Range& argument : arguments.prose) {
      add_range(stories_.arguments, fragments, argument);
      stories_.arguments.add_fixed(U"\n");
      add_range(map_, fragments, argument);
      const bool last = &argument == &arguments.prose.back();
      // A blank right after an argument keeps it in one phrase with the next. After any other
      // character, such as a quote, a tab sets the two apart.
      map_.add_fixed(last ? U"\n" : char_at(instruction, argument.end) == U' ' ? U" " : U"\t");
    }
    for (const Range name : arguments.names) {
      add_range(stories_.references, fragments, name);
      stories_.references.add_fixed(U"\n");
    }
  }

  Stories& stories_;
  TextMap& map_;
  Reading reading_;
  // Views string literals only, so it needs no storage of its own.
  TextView separator_;
  std::deque<Node> pending_blocks_;
  std::vector<Paragraph> layered_;
  std::vector<OpenField> open_fields_;
  std::vector<Fragments> instructions_;
};

}  // namespace

Stories read_stories(Package& package, Reading reading) {
  Stories stories;
  for (const Node root : package.roots()) StoryReader(stories, reading).read_part(root);
  return stories;
}

// The edits are found in the joined arguments and written through their own map. After that no map
// in `stories` can be relied on, since the offsets have moved, so all are read again, with deleted
// and hidden text included.
void unescape_field_links(Package& package, Stories& stories) {
  const Edits edits = unescape_links(stories.arguments.flat().text);
  if (!stories.arguments.write(edits).empty()) stories = read_stories(package);
}

// Climbs from the node itself to the root, and fails if a `pPr`, `rPr` or `rt` is on the way. The
// `t` of a phonetic guide is therefore no story text, and is left to the side text.
bool is_story_text(Node node) {
  if (!(node.is_attribute() ? node.is(Ns::W, "instr") : is_text_element(node) || is_instruction(node)))
    return false;
  while (node && !is_outside_stories(node)) node = node.parent();
  return !node;
}

}  // namespace velmora::wordml
