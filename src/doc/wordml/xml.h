// XML from an outside file: no DOCTYPE, so no entity and no network, and bounded in depth and size.
// Prefixes, namespace declarations and white space are written back as they were read.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "doc/wordml/namespaces.h"

struct _xmlNode;  // NOLINT(bugprone-reserved-identifier): libxml2's name

namespace velmora::wordml {

inline constexpr int MAX_XML_DEPTH = 250;
inline constexpr int MAX_ATTRIBUTES_OF_ELEMENT = 1000;

using Names = std::initializer_list<std::string_view>;

inline bool is_among(std::string_view name, Names names) {
  return std::ranges::find(names, name) != names.end();
}

// An element or an attribute, or false. A false node has no name, value or relatives, so lookups chain, and
// changing it does nothing. A node stays valid as long as its document, also after it has been removed.
class Node {
public:
  Node() = default;
  explicit Node(_xmlNode* node) : node_(node) {}
  explicit operator bool() const { return node_ != nullptr; }
  friend bool operator==(Node, Node) = default;
  friend bool operator<(Node left, Node right) { return std::less<>()(left.node_, right.node_); }

  bool is_attribute() const;
  std::string_view name() const;  // without its prefix
  std::string_view uri() const;
  Ns ns() const;
  bool is(Ns vocabulary, std::string_view local) const { return name() == local && ns() == vocabulary; }
  bool is(Ns vocabulary, Names locals) const { return ns() == vocabulary && is_among(name(), locals); }

  Node parent() const;
  Node ancestor(Ns vocabulary, std::string_view local) const;
  Node first_child() const;
  Node next_sibling() const;
  Node child(Ns vocabulary, std::string_view local) const;
  std::vector<Node> children() const;
  std::vector<Node> children(Ns vocabulary, std::string_view local) const;
  // This element and all below it, in document order.
  std::vector<Node> subtree() const;
  // Visits the same elements, each followed by its attributes, in one pass and without a list. The visitor
  // may remove the node that it is given.
  void walk(const std::function<void(Node)>& visit) const;
  Node attribute(Ns vocabulary, std::string_view local) const;
  Node attribute(std::string_view local) const { return attribute(Ns::None, local); }

  // An attribute's value, or the text that stands directly in an element.
  std::string value() const;
  Text text() const { return from_utf8(value()); }

  // Characters that XML cannot carry are dropped. An element keeps its child elements.
  void set_text(TextView text) const;
  void set_attribute(const char* local, std::string_view value) const;
  // Declares the namespace on the root if need be, under `prefix` where that is free.
  void set_attribute(std::string_view uri, const char* prefix, const char* local,
                     std::string_view value) const;
  void rename(const char* local) const;
  void remove() const;

  // A new element of this element's namespace, as its last child or as its neighbour.
  Node append(const char* local) const;
  Node insert_before(const char* local) const;
  Node insert_after(const char* local) const;
  // Both take an element of the same document.
  void append_copy(Node other) const;
  void adopt(Node other) const;

private:
  _xmlNode* new_element(const char* local) const;

  _xmlNode* node_ = nullptr;
};

// For one thread at a time.
class XmlDocument {
public:
  // Throws InputError.
  explicit XmlDocument(std::string_view bytes);
  ~XmlDocument();

  Node root() const;
  // Whether anything was changed since it was read.
  bool changed() const;
  // Drops the <!-- comments -->, in which anything may stand.
  void remove_comments();
  // In UTF-8.
  std::string serialize() const;

  struct State;

private:
  std::unique_ptr<State> state_;
};

}  // namespace velmora::wordml
