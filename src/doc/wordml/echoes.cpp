/*
 * Climbs from each edited node towards the root and strips the copies of its text that the
 * ancestors hold. The names of bound values are gathered in a set on the way, and a single pass
 * over the package then blanks these values and removes their bindings. That pass comes last, so
 * one walk serves all edits.
 */
#include "doc/wordml/echoes.h"

#include <set>

#include "base/regex.h"

namespace velmora::wordml {
namespace {

// "amount" of /ns0:contract[1]/ns0:amount[1].
const Regex RE_LAST_STEP{UR"(([^/:@\[\]]++)(?:\[[^\]]*\])*(?:/text\(\))?\s*$)"};

using BoundNames = std::set<std::string, std::less<>>;

bool is_binding(Node element) {
  return element.is(Ns::W, "dataBinding") || element.is(Ns::W15, "dataBinding");
}

// Prefix, index and a closing text() are dropped: /a/ns0:b[1]/text() gives "b", and the attribute
// step /a/@id gives "id".
std::string bound_name(Node binding) {
  const Text path = binding.attribute(Ns::W, "xpath").text();
  return to_utf8(RE_LAST_STEP.search(path).text(1));
}

void remove_own_echoes(Node holder, BoundNames& bound) {
  if (holder.is(Ns::W, "sdt")) {
    for (const Node property : holder.child(Ns::W, "sdtPr").children()) {
      if (is_binding(property)) bound.insert(bound_name(property));
      property.attribute(Ns::W, "fullDate").remove();
    }
  } else if (holder.is(Ns::W, "smartTag")) {
    holder.child(Ns::W, "smartTagPr").remove();
  } else if (holder.is(Ns::W, "rubyBase")) {
    for (const Node guide : holder.parent().child(Ns::W, "rt").subtree()) guide.set_text(U"");
  } else if (holder.is(Ns::W, "p")) {
    // A form field keeps its default in the run that begins it, beside the edited run and not
    // above it, so the whole paragraph is searched.
    for (const Node element : holder.subtree()) {
      if (element.is(Ns::W, "textInput")) element.child(Ns::W, "default").remove();
    }
  }
}

// A path from an outside file is not evaluated. All values of its last name go, and so every control that
// shows one of them is set free and keeps its text.
void unbind(Package& package, const BoundNames& bound) {
  for (const Node root : package.roots()) {
    const bool is_store = root.ns() == Ns::Foreign || root.ns() == Ns::None ||
                          root.name() == "CoverPageProperties" || root.name() == "properties";
    root.walk([&](Node node) {
      if (is_binding(node) && bound.contains(bound_name(node))) node.remove();
      if (is_store && bound.contains(node.name())) node.set_text(U"");
    });
  }
}

}  // namespace

void remove_echoes(Package& package, const std::vector<Node>& edited) {
  std::set<Node> holders;
  BoundNames bound;
  for (const Node node : edited) {
    // An ancestor already in the set ends the climb, as all above it was handled then: a second
    // run of the same paragraph stops at that paragraph.
    for (Node above = node.parent(); above && holders.insert(above).second; above = above.parent()) {
      remove_own_echoes(above, bound);
    }
  }
  if (!bound.empty()) unbind(package, bound);
}

}  // namespace velmora::wordml
