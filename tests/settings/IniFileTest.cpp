// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Reading and writing INI text: what a hand-edited file turns into, and the changes a save makes.
#include "settings/IniFile.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace vorlund {
namespace {

using TSection = TIniDocument::TSection;

// One row of the parse table. The text goes through Parse and the result must equal the sections
// given here, in number, order, spelling and keys, since vectors compare element by element. The
// views point at string literals, which outlive the tests; a view of a temporary string would
// dangle by the time the test runs.
struct TParseCase {
    const char* name;
    std::string_view text;
    std::vector<TSection> sections;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct.
// Without it a failure would show the case as raw bytes.
void PrintTo(const TParseCase& c, std::ostream* out)
{
    *out << c.name;
}

// Carries no state: it ties the suite to its parameter type, which is why the save cases below
// need a fixture of their own.
class IniParseTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(IniParseTest, ReadsSectionsAndKeysInFileOrder)
{
    const TIniDocument document = TIniDocument::Parse(GetParam().text);
    EXPECT_EQ(document.Sections(), GetParam().sections);
    // Writing and reading again changes nothing.
    EXPECT_EQ(TIniDocument::Parse(document.Serialize()), document);
}

// Two rows traced. "k==a=b]" splits at the first equals sign, giving key "k" and value "=a=b]";
// "[x=y" has no closing bracket, so it is a key named "[x". In the last row [s] joins the earlier
// [S] and keeps that spelling: K=2 is dropped because k is already there, j=3 is added, and t,
// though empty, stays second. The name generator at the end must give names that are unique and
// hold just letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniParseTest,
    ::testing::Values(
        TParseCase{"Empty", "", {}},
        TParseCase{"Plain",
                   "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\n",
                   {{"Form1", {{"FormVersion", "0"}, {"CheckBoxSound1_Checked", "TRUE"}}}}},
        TParseCase{
            "OrderKeptNotSorted", "[b]\nz=1\na=2\n[a]\ny=3\n", {{"b", {{"z", "1"}, {"a", "2"}}}, {"a", {{"y", "3"}}}}},
        TParseCase{"WindowsLineEndsAndBlanks",
                   "\xEF\xBB\xBF  [ Form1 ]\r\n\tKey = some value \r\n\r\n",
                   {{"Form1", {{"Key", "some value"}}}}},
        TParseCase{"LastLineWithoutEnd", "[s]\nk=v", {{"s", {{"k", "v"}}}}},
        TParseCase{"ValueHoldsEqualsAndBrackets", "[s]\nk==a=b]\n[x=y\n", {{"s", {{"k", "=a=b]"}, {"[x", "y"}}}}},
        TParseCase{"EmptyValuesAndKeys", "[s]\nk=\n=v\n[]\n", {{"s", {{"k", ""}, {"", "v"}}}, {"", {}}}},
        TParseCase{"CommentsStrayLinesAndKeysBeforeAnySectionDropped",
                   "top=1\n; note\n# note\n[s]\nno equals sign\nk=v ; not a comment\n",
                   {{"s", {{"k", "v ; not a comment"}}}}},
        TParseCase{"TextAfterTheSectionBracketIgnored", "[s] ; the sound\nk=v\n", {{"s", {{"k", "v"}}}}},
        TParseCase{"SectionNamedTwiceIsOneFirstKeyCounts",
                   "[S]\nk=1\n[t]\n[s]\nK=2\nj=3\n",
                   {{"S", {{"k", "1"}, {"j", "3"}}}, {"t", {}}}}),
    TCaseName{});

TEST(IniDocumentTest, NamesMatchInAnyLetterCase)
{
    const TIniDocument document = TIniDocument::Parse("[Form1]\nFormVersion=5\n");
    // Value gives a pointer that is null when nothing matches. ASSERT ends the test here, as the
    // next line dereferences it.
    ASSERT_NE(document.Value("FORM1", "formversion"), nullptr);
    EXPECT_EQ(*document.Value("FORM1", "formversion"), "5");
    EXPECT_EQ(document.Value("Form2", "FormVersion"), nullptr);
    // A key one letter short must not match: names are compared whole, not by prefix.
    EXPECT_EQ(document.Value("Form1", "FormVersio"), nullptr);
}

// Reading and writing again gives the same bytes, whatever the text holds.
TEST(IniDocumentTest, UnchangedTextIsWrittenByteForByte)
{
    // Stricter than the document comparison in the parse test: what Sections leaves out, such as
    // stray lines, repeated keys, blanks and the byte order mark, must still come back. The fifth
    // text mixes LF, CRLF and lone CR. When editing, mind that a hex escape takes in all hex
    // digits after it, so "\xBF" must not be followed directly by a digit or a letter from a to f.
    for (const std::string_view text :
         {std::string_view(""), std::string_view("\xEF\xBB\xBF[a]\r\nk = v \r\n"),
          std::string_view("top=1\r[s]\rk=v\r"), std::string_view("no end\n[s] tail\nk=1\nk=2\n\n\n; c\nx"),
          std::string_view("\n\r\n\r\r\n"), std::string_view("[s]\n\tk\t=\tv\t\n")}) {
        EXPECT_EQ(TIniDocument::Parse(text).Serialize(), text);
    }
}

struct TSaveCase {
    const char* name;
    std::string_view before;
    std::string_view after; // once the save's three values are set
};

void PrintTo(const TSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class IniSaveTest : public ::testing::TestWithParam<TSaveCase> {};

// What the game's save does to a file: only the lines of its three keys change, a missing key is added at the
// end of its section and a missing section at the end of the text; every other byte stays.
TEST_P(IniSaveTest, ChangesOnlyTheLinesOfTheKeysItWrites)
{
    TIniDocument document = TIniDocument::Parse(GetParam().before);
    // The order of these three calls shows in the expected texts: missing keys are added in the
    // order they are set.
    document.SetValue("Form1", "FormVersion", "0");
    document.SetValue("Form1", "CheckBoxSound1_Checked", "TRUE");
    document.SetValue("Form1", "CheckBoxSound2_Checked", "FALSE");
    EXPECT_EQ(document.Serialize(), GetParam().after);
    // What was written reads back as what was set.
    const TIniDocument reread = TIniDocument::Parse(document.Serialize());
    // SetValue must keep the sections held in memory in step with the text it will write,
    // including which of two repeated keys counts.
    EXPECT_EQ(reread.Sections(), document.Sections());
    ASSERT_NE(reread.Value("Form1", "CheckBoxSound2_Checked"), nullptr);
    EXPECT_EQ(*reread.Value("Form1", "CheckBoxSound2_Checked"), "FALSE");
}

// Added lines take the line end the text already uses, "\n" for an empty text. In the row with a
// missing section, "k=second" first gets its line end, then comes a blank line, then [Form1]; an
// empty text gets no blank line. With CheckBoxSound1_Checked given as N and then Y, the N becomes
// TRUE and the Y stays, matching the reading rule that the first key counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSaveTest,
    ::testing::Values(
        TSaveCase{"NewText", "", "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=FALSE\n"},
        TSaveCase{
            "ValuesChangeInPlaceUnderTheirOwnSpelling",
            "[a]\nx=1\n[form1]\nformversion=3\nother=o\ncheckboxsound2_checked=1\ncheckboxsound1_checked=0\n[z]\n",
            "[a]\nx=1\n[form1]\nformversion=0\nother=o\ncheckboxsound2_checked=FALSE\ncheckboxsound1_checked=TRUE\n[z]"
            "\n"},
        TSaveCase{"BlanksAroundValuesKept",
                  "[Form1]\nFormVersion = 7  \n CheckBoxSound1_Checked\t=\tNO\t\nCheckBoxSound2_Checked=\n",
                  "[Form1]\nFormVersion = 0  \n CheckBoxSound1_Checked\t=\tTRUE\t\nCheckBoxSound2_Checked=FALSE\n"},
        TSaveCase{
            "MissingKeysAtTheEndOfTheSectionBeforeItsBlankAndCommentLines",
            "[Form1]\nFormVersion=1\n\n; the next section\n[Other]\nk = v\n",
            "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=FALSE\n\n; the next section\n"
            "[Other]\nk = v\n"},
        TSaveCase{
            "MissingKeysAfterAStrayLineOfTheSection", "[Form1]\nstray words\n[x]\n",
            "[Form1]\nstray words\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=FALSE\n[x]\n"},
        TSaveCase{"MissingSectionAtTheEndAfterABlankLine", "top=1\n[Other]\nk=v ; note\nk=second",
                  "top=1\n[Other]\nk=v ; note\nk=second\n\n[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\n"
                  "CheckBoxSound2_Checked=FALSE\n"},
        TSaveCase{"KeysBeforeTheFirstSectionRepeatedKeysAndTextAfterTheBracketKept",
                  "FormVersion=9\n# hand-written\n[Form1] ; sound "
                  "options\nCheckBoxSound1_Checked=N\nCheckBoxSound1_Checked=Y\n"
                  "FormVersion=5\nFormVersion=6\nCheckBoxSound2_Checked=TRUE\n",
                  "FormVersion=9\n# hand-written\n[Form1] ; sound "
                  "options\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound1_Checked=Y\n"
                  "FormVersion=0\nFormVersion=6\nCheckBoxSound2_Checked=FALSE\n"},
        TSaveCase{"WindowsLineEndsAndByteOrderMark", "\xEF\xBB\xBF[Form1]\r\nFormVersion=2\r\n\r\n[b]\r\n",
                  "\xEF\xBB\xBF[Form1]\r\nFormVersion=0\r\nCheckBoxSound1_Checked=TRUE\r\nCheckBoxSound2_Checked="
                  "FALSE\r\n\r\n[b]\r\n"},
        TSaveCase{"CarriageReturnLineEnds", "[a]\rk=v\r",
                  "[a]\rk=v\r\r[Form1]\rFormVersion=0\rCheckBoxSound1_Checked=TRUE\rCheckBoxSound2_Checked=FALSE\r"},
        TSaveCase{
            "SectionInTwoBlocksNewKeysGoToTheLast",
            "[Form1]\nFormVersion=0\n[b]\n[FORM1]\nCheckBoxSound2_Checked=TRUE\n[c]\n",
            "[Form1]\nFormVersion=0\n[b]\n[FORM1]\nCheckBoxSound2_Checked=FALSE\nCheckBoxSound1_Checked=TRUE\n[c]\n"},
        TSaveCase{"LastLineWithoutEndGetsOne", "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE",
                  "[Form1]\nFormVersion=0\nCheckBoxSound1_Checked=TRUE\nCheckBoxSound2_Checked=FALSE\n"}),
    TCaseName{});

} // namespace
} // namespace vorlund
