// Text gathered from a package, with the way back from each character to the node that holds it.
#pragma once

#include "core/anonymization/masked_text.h"
#include "doc/wordml/xml.h"

namespace velmora::wordml {

// What a node says, which is not always what it holds: a link's target is read without its escapes, and a
// non-breaking hyphen is an empty element.
Text read_node(Node node);
void write_node(Node node, TextView text);

// Its nodes belong to a package, which must outlive it.
class TextMap {
public:
  // `text` stands in `node` from `offset` on. Characters without width are left out, and stay in the node.
  void add(Node node, TextView text, Offset offset = 0);
  // Text that no edit changes: the separators that stand for structure, and words repeated as context.
  void add_fixed(TextView text) { flat_.text += text; }
  // Each line of the text from `start` on is a table cell's.
  void mark_cell(Offset start, bool header);

  const FlatText& flat() const { return flat_; }
  Offset size() const { return length(flat_.text); }

  // What the nodes of the text before `end` will say, one after the other, once `edits` are written.
  Text node_text(const Edits& edits, Offset end) const;

  // An edit's text goes to the node of its first character, and the other nodes only lose what it covers.
  // Returns the nodes that changed; the map no longer describes them.
  std::vector<Node> write(const Edits& edits) const;

private:
  struct Piece : Range {
    Node node;
    Offset offset = 0;
  };
  struct PieceEdit {
    const Piece* piece = nullptr;
    Edit edit;  // over the flat text, and within the piece
  };

  void distribute(const Edit& edit, std::vector<PieceEdit>& shares) const;
  std::vector<PieceEdit> distribute(const Edits& edits) const;

  FlatText flat_;
  std::vector<Piece> pieces_;  // in the order of the text, none empty
};

}  // namespace velmora::wordml
