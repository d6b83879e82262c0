#include "engine/core/xml_document.h"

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

void appendText(const pugi::xml_node& node, std::string& out) {
  for (const pugi::xml_node& c : node.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      out += c.value();
    } else if (c.type() == pugi::node_element) {
      appendText(c, out);
    }
  }
}

XmlElement convert(const pugi::xml_node& node, const Scope& parentScope) {
  const Scope scope = scopeOf(node, parentScope);
  XmlElement e;
  e.name = expandedName(node.name(), scope);
  appendText(node, e.text);
  for (const pugi::xml_node& c : node.children()) {
    if (c.type() == pugi::node_element) e.children.push_back(convert(c, scope));
  }
  return e;
}

}  // namespace

XmlParseResult parseXml(std::string_view text, std::string_view sourceName) {
  pugi::xml_document doc;
  // Whitespace-only text is kept: a text made of spaces is still that text.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  XmlParseResult result;
  if (!parsed) {
    result.error = "XML \"" + std::string(sourceName) + "\" cannot be read at byte " +
                   std::to_string(parsed.offset) + ": " + parsed.description();
    return result;
  }
  const pugi::xml_node root = doc.document_element();
  if (!root) {
    result.error = "XML \"" + std::string(sourceName) + "\" has no root element";
    return result;
  }
  // The xml prefix is always bound.
  const Scope base{{"xml", "http://www.w3.org/XML/1998/namespace"}, {"", ""}};
  result.root = convert(root, base);
  return result;
}

}  // namespace engine
