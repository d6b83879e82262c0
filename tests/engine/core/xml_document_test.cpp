/*
 * Checks what parseXml returns: a tree of elements with expanded names, joined text and line
 * numbers, or no root and an error text. The tests of good documents walk the tree from
 * result.root, and those of bad ones look for parts of result.error. The depth limit is tried from
 * both sides, with 100 levels accepted and 101 refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/xml_document.h"

using engine::parseXml;

namespace {

struct NameCase {
  const char* xml;
  const char* expanded;  // the name of the root's first child
};

class XmlExpandedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(XmlExpandedNames, NameAnElementByItsNamespaceInBracesAndItsLocalName) {
  const auto result = parseXml(GetParam().xml, "test");
  // Stops the test with the parser's own error, because the lines below dereference the root.
  ASSERT_TRUE(result.root) << result.error;
  ASSERT_FALSE(result.root->children.empty());
  EXPECT_EQ(result.root->children[0].name, GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlExpandedNames,
    ::testing::Values(NameCase{"<r><plain/></r>", "plain"},
                      NameCase{"<r xmlns:g='urn:game'><g:title/></r>", "{urn:game}title"},
                      NameCase{"<r xmlns='urn:default'><title/></r>", "{urn:default}title"},
                      // A default namespace cleared again, and a prefix bound again closer in.
                      NameCase{"<r xmlns='urn:a'><title xmlns=''/></r>", "title"},
                      NameCase{"<r xmlns:g='urn:a'><g:t xmlns:g='urn:b'/></r>", "{urn:b}t"},
                      // An undeclared prefix has nothing to expand to: the name stays as written.
                      NameCase{"<r><x:t/></r>", "x:t"}));

TEST(XmlDocument, JoinsTheTextOfTheWholeSubtreeWithReferencesResolved) {
  const auto result = parseXml(
      "<r><t>Tom &amp; <b>Jerry</b> &#241;<![CDATA[<raw>]]><!-- not text --> </t></r>", "test");
  ASSERT_TRUE(result.root) << result.error;
  // Character 241 becomes the two UTF-8 bytes C3 B1. The tag inside CDATA stays as plain text, the
  // comment adds nothing, and the space before the closing tag shows that text is not trimmed.
  EXPECT_EQ(result.root->children.at(0).text, "Tom & Jerry \xC3\xB1<raw> ");
}

TEST(XmlDocument, KeepsChildElementsInDocumentOrderAndIgnoresAttributes) {
  const auto result = parseXml("<r><a k='1'/><b/><a/></r>", "test");
  ASSERT_TRUE(result.root);
  ASSERT_EQ(result.root->children.size(), 3u);
  EXPECT_EQ(result.root->children[1].name, "b");
  EXPECT_EQ(result.root->children[2].name, "a");
}

TEST(XmlDocument, AMalformedDocumentGivesAnErrorNamingTheSourceAndTheOffset) {
  // The closing tag of r arrives while a is still open.
  const auto result = parseXml("<r><a></r>", "Game/multilanguage-text");
  EXPECT_FALSE(result.root);
  EXPECT_NE(result.error.find("Game/multilanguage-text"), std::string::npos);
  EXPECT_NE(result.error.find("byte"), std::string::npos);
  EXPECT_FALSE(parseXml("", "empty").root);
}

}  // namespace

namespace {

std::string nested(int depth, const std::string& inner = "") {
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<a>";
  xml += inner;
  for (int i = 0; i < depth; ++i) xml += "</a>";
  return xml;
}

struct BadDocument {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Owns its text, because some documents are built by nested() and a pointer into that temporary
  // string would dangle.
  std::string xml;
  const char* error;  // a part of the one error it gives
};

class XmlRefusals : public ::testing::TestWithParam<BadDocument> {};

TEST_P(XmlRefusals, GiveOneErrorNamingTheSourceAndTheLine) {
  const auto result = parseXml(GetParam().xml, "Game/multilanguage-text");
  EXPECT_FALSE(result.root);
  EXPECT_NE(result.error.find("XML \"Game/multilanguage-text\""), std::string::npos)
      << result.error;
  EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlRefusals,
    ::testing::Values(
        BadDocument{"UnclosedOnLineThree", "<r>\n<a>\n</r>", "at line 3, column "},
        BadDocument{"NoRoot", "<!-- nothing but a comment -->", "has no root element"},
        BadDocument{"TextAfterTheRoot", "<r/>\nstray",
                    "holds text outside its root element at line 2"},
        BadDocument{"SecondRoot", "<languages/>\n\n<languages/>",
                    "holds a second root element outside its root element at line 3"},
        // The tree used to be walked recursively at every level: 15,000 levels
        // overflowed the stack.
        BadDocument{"FifteenThousandLevels", nested(15000),
                    "deeper than 100 levels: <a> at line 1"},
        BadDocument{"OneLevelTooDeep", nested(101), "deeper than 100 levels"},
        // Each element holds its subtree's text: 100 levels over 200 KB would be 20 MB.
        BadDocument{"TextMultipliedByDepth", nested(100, std::string(200000, 'x')),
                    "more than 16777216 bytes of text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlDocument, OneHundredLevelsStillReadAndEveryElementKnowsItsLine) {
  EXPECT_TRUE(parseXml(nested(100), "test").root);
  const auto result = parseXml("<r>\n  <a/>\n\n  <b>\n    <c/></b></r>", "test");
  ASSERT_TRUE(result.root) << result.error;
  EXPECT_EQ(result.root->line, 1);
  EXPECT_EQ(result.root->children.at(0).line, 2);
  EXPECT_EQ(result.root->children.at(1).line, 4);
  EXPECT_EQ(result.root->children.at(1).children.at(0).line, 5);
}

}  // namespace
