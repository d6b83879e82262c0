#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One element of a parsed XML document: its expanded name, the text of its whole subtree
/// and its child elements in document order. Attributes are not kept.
struct XmlElement {
  /// "{namespace}local" when the element's name is in a namespace, else the local name.
  std::string name;
  /// Every descendant text joined in document order (CDATA included, comments and
  /// processing instructions left out), character references and entities resolved,
  /// whitespace kept.
  std::string text;
  std::vector<XmlElement> children;
};

/// The outcome of parseXml: the root element, or why there is none.
struct XmlParseResult {
  std::optional<XmlElement> root;
  /// Empty on success; otherwise the reason, naming the source and the byte offset.
  std::string error;
};

/// Parses a whole XML document held in memory. `sourceName` only names the text in errors
/// ("Game/multilanguage-text"). Never throws; a malformed document gives an error.
XmlParseResult parseXml(std::string_view text, std::string_view sourceName);

}  // namespace engine
