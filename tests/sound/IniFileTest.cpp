// Reading and writing INI text: what a hand-edited file turns into, and the changes a save makes.
#include "sound/IniFile.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace vorlund {
namespace {

using TSection = TIniDocument::TSection;

// Parses INI text and checks the sections and keys that come out, lookup by name and the text
// written back. The table cases compare the parsed sections, in order, with a written-out list,
// and then require that serializing and parsing again gives an equal document. The separate tests
// compare Serialize's output exactly, so a change in order, spelling or blank lines fails them.
struct TParseCase {
    const char* name;
    std::string_view text;
    std::vector<TSection> sections;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TParseCase; a failure then shows the case's name.
void PrintTo(const TParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class IniParseTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(IniParseTest, ReadsSectionsAndKeysInFileOrder)
{
    const TIniDocument document = TIniDocument::Parse(GetParam().text);
    EXPECT_EQ(document.Sections(), GetParam().sections);
    // Writing and reading again changes nothing.
    EXPECT_EQ(TIniDocument::Parse(document.Serialize()), document);
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores. In the last case [s] joins [S]: K=2 is dropped because k is already there, while
// j=3 is added after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniParseTest,
    ::testing::Values(
        TParseCase{"Empty", "", {}},
        TParseCase{"Plain", "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\n",
                   {{"Form1", {{"FormVersion", "0"}, {"CheckBoxSound1_Checked", "TRUE"}}}}},
        TParseCase{"OrderKeptNotSorted", "[b]\nz=1\na=2\n[a]\ny=3\n", {{"b", {{"z", "1"}, {"a", "2"}}}, {"a", {{"y", "3"}}}}},
        TParseCase{"WindowsLineEndsAndBlanks", "\xEF\xBB\xBF  [ Form1 ]\r\n\tKey = some value \r\n\r\n",
                   {{"Form1", {{"Key", "some value"}}}}},
        TParseCase{"LastLineWithoutEnd", "[s]\nk=v", {{"s", {{"k", "v"}}}}},
        TParseCase{"ValueHoldsEqualsAndBrackets", "[s]\nk==a=b]\n[x=y\n", {{"s", {{"k", "=a=b]"}, {"[x", "y"}}}}},
        TParseCase{"EmptyValuesAndKeys", "[s]\nk=\n=v\n[]\n", {{"s", {{"k", ""}, {"", "v"}}}, {"", {}}}},
        TParseCase{"CommentsStrayLinesAndKeysBeforeAnySectionDropped",
                   "top=1\n; note\n# note\n[s]\nno equals sign\nk=v ; not a comment\n",
                   {{"s", {{"k", "v ; not a comment"}}}}},
        TParseCase{"TextAfterTheSectionBracketIgnored", "[s] ; the sound\nk=v\n", {{"s", {{"k", "v"}}}}},
        TParseCase{"SectionNamedTwiceIsOneFirstKeyCounts", "[S]\nk=1\n[t]\n[s]\nK=2\nj=3\n",
                   {{"S", {{"k", "1"}, {"j", "3"}}}, {"t", {}}}}),
    [](const ::testing::TestParamInfo<TParseCase>& info) { return std::string(info.param.name); });

TEST(IniDocumentTest, NamesMatchInAnyLetterCase)
{
    const TIniDocument document = TIniDocument::Parse("[Form1]\nFormVersion=5\n");
    // ASSERT, not EXPECT: a null result must end the test before the next line dereferences it.
    ASSERT_NE(document.Value("FORM1", "formversion"), nullptr);
    EXPECT_EQ(*document.Value("FORM1", "formversion"), "5");
    EXPECT_EQ(document.Value("Form2", "FormVersion"), nullptr);
    // A name that is only the beginning of a key must not match it.
    EXPECT_EQ(document.Value("Form1", "FormVersio"), nullptr);
}

// A known key changes in place under its own spelling; a new key goes to the end of its section and a new
// section to the end of the text.
TEST(IniDocumentTest, SetValueKeepsPlacesAndAppendsWhatIsNew)
{
    TIniDocument document = TIniDocument::Parse("[a]\nx=1\n[form1]\nformversion=3\nother=o\n[z]\n");
    document.SetValue("Form1", "FormVersion", "0");
    document.SetValue("Form1", "CheckBoxSound1_Checked", "TRUE");
    document.SetValue("New", "k", "v");
    // One blank line now parts the sections, though the input had none, and the empty [z] keeps
    // its header.
    EXPECT_EQ(document.Serialize(),
              "[a]\nx=1\n\n[form1]\nformversion=0\nother=o\nCheckBoxSound1_Checked=TRUE\n\n[z]\n\n[New]\nk=v\n");
}

TEST(IniDocumentTest, ANewDocumentWritesOneSectionWithoutBlankLines)
{
    TIniDocument document;
    document.SetValue("Form1", "FormVersion", "0");
    document.SetValue("Form1", "CheckBoxSound1_Checked", "TRUE");
    EXPECT_EQ(document.Serialize(), "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\n");
}

} // namespace
} // namespace vorlund
