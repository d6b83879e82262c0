#include "engine/core/xml_document.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>

namespace engine {

namespace {

/// The namespace prefixes in scope at an element: prefix ("" for the default) to URI.
using Scope = std::map<std::string, std::string, std::less<>>;

Scope scopeOf(const pugi::xml_node& node, const Scope& parent) {
  Scope scope = parent;
  for (const pugi::xml_attribute& a : node.attributes()) {
    const std::string_view name = a.name();
    if (name == "xmlns") {
      scope[""] = a.value();
    } else if (name.starts_with("xmlns:")) {
      scope[std::string(name.substr(6))] = a.value();
    }
  }
  return scope;
}

std::string expandedName(std::string_view qualified, const Scope& scope) {
  std::string_view prefix;
  std::string_view local = qualified;
  if (const auto colon = qualified.find(':'); colon != std::string_view::npos) {
    prefix = qualified.substr(0, colon);
    local = qualified.substr(colon + 1);
  }
  const auto it = scope.find(prefix);
  // An undeclared prefix has no namespace to expand to: the name stays as written.
  if (it == scope.end()) return std::string(qualified);
  if (it->second.empty()) return std::string(local);
  return "{" + it->second + "}" + std::string(local);
}

/// Line and column of byte offsets in a text, both counting from 1.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') breaks_.push_back(i);
    }
  }
  int line(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const auto before =
        std::lower_bound(breaks_.begin(), breaks_.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(before - breaks_.begin()) + 1;
  }
  std::size_t column(std::ptrdiff_t offset) const {
    const int l = line(offset);
    if (l <= 1) return static_cast<std::size_t>(offset) + 1;
    return static_cast<std::size_t>(offset) - breaks_[static_cast<std::size_t>(l - 2)];
  }

 private:
  std::vector<std::size_t> breaks_;
};

/// The first element nested deeper than maxDepth, or an empty node. Walks the tree without
/// recursion: it runs before anything recurses over it.
pugi::xml_node firstTooDeep(const pugi::xml_node& root, int maxDepth) {
  pugi::xml_node node = root;
  int depth = 1;
  while (node) {
    if (depth > maxDepth) return node;
    pugi::xml_node child = node.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    if (child) {
      node = child;
      ++depth;
      continue;
    }
    // Up until a later sibling element is found, or past the root.
    for (;;) {
      if (node == root) return {};
      pugi::xml_node next = node.next_sibling();
      while (next && next.type() != pugi::node_element) next = next.next_sibling();
      if (next) {
        node = next;
        break;
      }
      node = node.parent();
      --depth;
    }
  }
  return {};
}

struct Converter {
  const LineIndex& lines;
  std::size_t textBytes = 0;
  bool tooMuchText = false;

  void appendText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& c : node.children()) {
      if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
        const std::string_view piece = c.value();
        textBytes += piece.size();
        if (textBytes > kMaxXmlTextBytes) {
          tooMuchText = true;
          return;
        }
        out += piece;
      } else if (c.type() == pugi::node_element) {
        appendText(c, out);
      }
      if (tooMuchText) return;
    }
  }

  // Recurses at most kMaxXmlDepth levels: deeper documents are refused before.
  XmlElement convert(const pugi::xml_node& node, const Scope& parentScope) {
    const Scope scope = scopeOf(node, parentScope);
    XmlElement e;
    e.name = expandedName(node.name(), scope);
    e.line = lines.line(node.offset_debug());
    appendText(node, e.text);
    for (const pugi::xml_node& c : node.children()) {
      if (tooMuchText) break;
      if (c.type() == pugi::node_element) e.children.push_back(convert(c, scope));
    }
    return e;
  }
};

}  // namespace

XmlParseResult parseXml(std::string_view text, std::string_view sourceName) {
  pugi::xml_document doc;
  // Whitespace-only text is kept: a text made of spaces is still that text.
  // As a fragment, text and elements beside the root are kept, so that they are refused
  // below instead of dropped unseen.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  XmlParseResult result;
  const std::string source = "XML \"" + std::string(sourceName) + "\"";
  const LineIndex lines(text);
  if (!parsed) {
    result.error = source + " cannot be read at line " + std::to_string(lines.line(parsed.offset)) +
                   ", column " + std::to_string(lines.column(parsed.offset)) + " (byte " +
                   std::to_string(parsed.offset) + "): " + parsed.description();
    return result;
  }
  const pugi::xml_node root = doc.document_element();
  if (!root) {
    result.error = source + " has no root element";
    return result;
  }
  // A second root or text beside the root is not XML.
  for (const pugi::xml_node& top : doc.children()) {
    const bool element = top.type() == pugi::node_element;
    const bool text = top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata;
    // Only blanks come before a text's first other character, so its place in the source
    // is the text's own place plus that many bytes.
    const std::size_t start =
        text ? std::string_view(top.value()).find_first_not_of(" \t\r\n") : std::string_view::npos;
    if ((element && top != root) || start != std::string_view::npos) {
      const std::ptrdiff_t at =
          top.offset_debug() + (element ? 0 : static_cast<std::ptrdiff_t>(start));
      result.error = source + " holds " + (element ? "a second root element" : "text") +
                     " outside its root element at line " + std::to_string(lines.line(at));
      return result;
    }
  }
  if (const pugi::xml_node deep = firstTooDeep(root, kMaxXmlDepth)) {
    result.error = source + " nests elements deeper than " + std::to_string(kMaxXmlDepth) +
                   " levels: <" + deep.name() + "> at line " +
                   std::to_string(lines.line(deep.offset_debug()));
    return result;
  }
  // The xml prefix is always bound.
  const Scope base{{"xml", "http://www.w3.org/XML/1998/namespace"}, {"", ""}};
  Converter converter{lines};
  XmlElement converted = converter.convert(root, base);
  if (converter.tooMuchText) {
    result.error = source + " holds more than " + std::to_string(kMaxXmlTextBytes) +
                   " bytes of text in its elements (each element counts the text of those"
                   " inside it)";
    return result;
  }
  result.root = std::move(converted);
  return result;
}

}  // namespace engine
