#pragma once

#include <cstddef>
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
  /// The line of its start tag, counting from 1.
  int line = 0;
};

/// Elements nested deeper than this are refused: far past any designed document, and every
/// walk over the tree may then recurse safely.
inline constexpr int kMaxXmlDepth = 100;
/// Most bytes the texts of all elements may hold together (each element holds the text of
/// its whole subtree, so deep nesting multiplies a document's text).
inline constexpr std::size_t kMaxXmlTextBytes = std::size_t{16} << 20;

/// The outcome of parseXml: the root element, or why there is none.
struct XmlParseResult {
  std::optional<XmlElement> root;
  /// Empty on success; otherwise the reason, naming the source and the line
  /// ("XML \"Game/multilanguage-text\" cannot be read at line 3, column 7 (byte 41): ...").
  std::string error;
};

/// Parses a whole XML document held in memory. `sourceName` only names the text in errors
/// ("Game/multilanguage-text"). Never throws; a malformed document, one nested deeper than
/// kMaxXmlDepth or one whose texts pass kMaxXmlTextBytes gives an error.
XmlParseResult parseXml(std::string_view text, std::string_view sourceName);

}  // namespace engine
