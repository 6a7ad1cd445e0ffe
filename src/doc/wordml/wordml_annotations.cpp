/*
 * Finds where the issues of a review belong in a document's body and writes each placed one as a
 * comment. The paragraphs' plain texts are matched first, and a writer is made just when something
 * was placed. That one writer serves the whole run: it reads the ids in use before it hands out
 * new ones, and the id that it returns goes into the marker in the paragraph. Saving comes last,
 * when the trees hold both halves.
 */
#include "doc/wordml/wordml_annotations.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <set>

#include "base/error.h"
#include "doc/wordml/comment_markers.h"
#include "doc/wordml/package.h"

namespace velmora::wordml {
namespace {

constexpr char COMMENTS_CONTENT_TYPE[] =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml";
// The format's limit for the ids of paragraphs, and the highest id of a comment that leaves room for more.
constexpr quint32 HIGHEST_PARAGRAPH_ID = 0x7FFFFFFE;
constexpr std::int64_t HIGHEST_COMMENT_ID = 0x7FFF0000;

// Where the document's relationship of this kind leads, and else the usual place.
std::string part_of_kind(Package& package, const std::string& kind) {
  return package.related_part(package.main_part(), kind)
      .value_or(folder_of(package.main_part()) + kind + ".xml");
}

// The root of the comments part, which is made and announced if need be.
Node open_comments(Package& package) {
  const std::string part = part_of_kind(package, "comments");
  if (!package.related_part(package.main_part(), "comments")) {
    package.add_relationship(package.main_part(), "comments", "comments.xml");
  }
  package.declare_content_type(part, COMMENTS_CONTENT_TYPE);
  if (!package.root(part)) {
    // New elements take their namespace from this root, so it has to fit the rest of the package.
    // Ignorable lets a reader that does not know w14 and w15 pass over them, and needs both
    // prefixes declared.
    const std::string uri = package.is_strict() ? NS_W_STRICT : NS_W;
    package.put(part, "<comments xmlns='" + uri + "' xmlns:w14='" + NS_W14 + "' xmlns:w15='" + NS_W15 +
                          "' xmlns:mc='" + NS_MC + "' mc:Ignorable='w14 w15'/>");
  }
  return package.root(part);
}

class CommentWriter {
public:
  CommentWriter(Package& package, const CommentOptions& options)
      : options_(options),
        comments_(open_comments(package)),
        extended_(package.root(part_of_kind(package, "commentsExtended"))),
        durable_ids_(package.root(part_of_kind(package, "commentsIds"))) {
    for (const Node comment : comments_.children(Ns::W, "comment")) {
      const std::int64_t id = parse_integer(comment.attribute(Ns::W, "id").text()).value_or(-1);
      // With ids 3 and 7 the next is 8. A missing or malformed id counts as -1 and does not move
      // the counter; one above the limit is passed over, as counting on from it could leave the
      // range.
      if (id <= HIGHEST_COMMENT_ID) next_id_ = std::max(next_id_, id + 1);
    }
    for (const Node root : {package.root(package.main_part()), comments_, extended_, durable_ids_}) {
      root.walk([this](Node node) { note_paragraph_id(node); });
    }
  }

  // Returns the new comment's id.
  std::int64_t add(TextView text) {
    const Node comment = comments_.append("comment");
    const std::pair<const char*, std::string> attributes[] = {{"id", std::to_string(next_id_)},
                                                              {"author", options_.author},
                                                              {"date", date_},
                                                              {"initials", options_.initials}};
    for (const auto& [name, value] : attributes) comment.set_attribute(comment.uri(), "w", name, value);

    Node paragraph;
    for (const TextView line : split(text, U"\n")) {
      paragraph = comment.append("p");
      paragraph.append("r").append("t").set_text(trim(line, U"\r"));
    }
    const std::string paragraph_id = draw_paragraph_id();
    // The loop leaves `paragraph` at the last line's, and it is by the last paragraph's id that
    // the other parts refer to a comment.
    paragraph.set_attribute(NS_W14, "w14", "paraId", paragraph_id);

    // Where the part is missing, append gives a false node, and the calls on it do nothing.
    const Node state = extended_.append("commentEx");
    state.set_attribute(state.uri(), "w15", "paraId", paragraph_id);
    state.set_attribute(state.uri(), "w15", "done", "0");
    const Node durable = durable_ids_.append("commentId");
    for (const char* name : {"paraId", "durableId"})
      durable.set_attribute(NS_W16CID, "w16cid", name, paragraph_id);
    return next_id_++;
  }

private:
  void note_paragraph_id(Node node) {
    if (!is_among(node.name(), {"paraId", "durableId"})) return;
    // A value that is not hexadecimal is noted as 0, which is not among the numbers drawn.
    paragraph_ids_.insert(QByteArray::fromStdString(node.value()).toUInt(nullptr, 16));
  }

  std::string draw_paragraph_id() {
    quint32 id = 0;
    do {
      // The upper bound is exclusive, so 1 to 0x7FFFFFFE can come up, and a number already in the
      // set is drawn again. 0x1A2B is written as 00001A2B.
      id = QRandomGenerator::system()->bounded(1U, HIGHEST_PARAGRAPH_ID + 1);
    } while (!paragraph_ids_.insert(id).second);
    return QString::asprintf("%08X", id).toStdString();
  }

  const CommentOptions& options_;
  Node comments_;
  // These two are optional, and are not made where they are missing.
  Node extended_;
  Node durable_ids_;
  // Taken once, so the comments of one run share a time; it is local and has no zone.
  std::string date_ = QDateTime::currentDateTime().toString("yyyy-MM-dd'T'HH:mm:ss").toStdString();
  std::int64_t next_id_ = 0;
  std::set<quint32> paragraph_ids_;
};

}  // namespace

review::CommentedDocument apply_review_comments_to_docx(std::string_view docx_bytes,
                                                        const review::ReviewIssues& issues,
                                                        const CommentOptions& options) {
  Package package(docx_bytes);
  const std::vector<Node> paragraphs = collect_body_paragraph_elements(package.root(package.main_part()));
  if (paragraphs.empty()) throw InputError("文档正文无段落");
  std::vector<Text> blocks;
  std::ranges::transform(paragraphs, std::back_inserter(blocks), paragraph_plain);

  // An anchor's block is used as an index into `paragraphs`, so `blocks` must keep the same order
  // and length.
  auto [anchors, outcomes] = review::anchor_issues(blocks, issues, options.max_issues);
  // With nothing to place, the input's bytes go back as they came, without an empty comments part.
  if (anchors.empty()) return {std::string(docx_bytes), std::move(outcomes)};

  CommentWriter writer(package, options);
  std::map<std::size_t, CommentMarker> markers;
  for (const review::Anchor& anchor : anchors) {
    // Several anchors can fall in one paragraph; they share the marker made for the first.
    CommentMarker& marker = markers.try_emplace(anchor.block, paragraphs[anchor.block]).first->second;
    marker.mark(anchor.range, writer.add(anchor.comment));
  }
  return {package.save(), std::move(outcomes)};
}

}  // namespace velmora::wordml
