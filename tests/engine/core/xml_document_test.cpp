#include <gtest/gtest.h>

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
  const auto result = parseXml("<r><a></r>", "Game/multilanguage-text");
  EXPECT_FALSE(result.root);
  EXPECT_NE(result.error.find("Game/multilanguage-text"), std::string::npos);
  EXPECT_NE(result.error.find("byte"), std::string::npos);
  EXPECT_FALSE(parseXml("", "empty").root);
}

}  // namespace
