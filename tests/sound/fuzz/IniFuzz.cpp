// libFuzzer target for the INI reader and writer: any bytes read without fault, what is written reads back
// the same, and a save's changes leave every other section and key as it was.
#include "sound/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using vorlund::TIniDocument;

namespace {

// One fuzzer call runs the whole chain: parse the input, write it, parse that text, look up every
// entry, then edit a copy and compare it with the first parse by position. Each check goes through
// Require, which prints the broken rule and aborts, so that libFuzzer reports the input as a
// crash. The first parse stays const and is the reference for both halves.
void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "ini fuzz: %s\n", what);
        std::abort();
    }
}

// Folds only A to Z, so "FORM1" equals "Form1" while bytes outside ASCII must match exactly,
// whatever the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input has no terminating null and may hold null bytes, so its size goes along with it.
    const TIniDocument read = TIniDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = read.Serialize();
    const TIniDocument reread = TIniDocument::Parse(written);
    Require(reread == read, "reading what was written gives other sections, keys or values");
    Require(reread.Serialize() == written, "writing again gives another text");

    // Names are unique in any letter case, so every lookup finds its own entry.
    for (const auto& section : read.Sections()) {
        for (const auto& entry : section.entries) {
            const std::string* value = read.Value(section.name, entry.key);
            // Addresses are compared, not texts: had "a=1" and "A=1" both been kept, a lookup
            // could return the other entry's equal value unnoticed.
            Require(value == &entry.value, "a lookup finds another entry");
        }
    }

    // What a save does: the version, then the two options.
    TIniDocument saved = read;
    saved.SetValue("Form1", "FormVersion", "0");
    saved.SetValue("Form1", "CheckBoxSound1_Checked", "TRUE");
    saved.SetValue("Form1", "CheckBoxSound2_Checked", "FALSE");
    Require(TIniDocument::Parse(saved.Serialize()) == saved, "a saved document does not read back");
    Require(saved.Value("form1", "formversion") != nullptr && *saved.Value("form1", "formversion") == "0",
            "the saved version is not there");
    const auto& before = read.Sections();
    const auto& after = saved.Sections();
    // One section more is allowed because the input may have no Form1. This check also keeps
    // after[s] in range below.
    Require(after.size() == before.size() || after.size() == before.size() + 1, "sections were lost or added");
    for (std::size_t s = 0; s < before.size(); ++s) {
        Require(after[s].name == before[s].name, "a section moved or was renamed");
        const bool isForm1 = SameIgnoringCase(before[s].name, "Form1");
        // Must come before the inner loop, which indexes the saved entries by the old count.
        Require(after[s].entries.size() >= before[s].entries.size(), "keys were lost");
        for (std::size_t e = 0; e < before[s].entries.size(); ++e) {
            const auto& was = before[s].entries[e];
            const auto& is = after[s].entries[e];
            Require(is.key == was.key, "a key moved or was renamed");
            const bool written = isForm1 && (SameIgnoringCase(was.key, "FormVersion") ||
                                             SameIgnoringCase(was.key, "CheckBoxSound1_Checked") ||
                                             SameIgnoringCase(was.key, "CheckBoxSound2_Checked"));
            Require(written || is.value == was.value, "a value that was not saved changed");
        }
        if (!isForm1)
            Require(after[s].entries.size() == before[s].entries.size(), "keys were added to another section");
    }
    return 0;
}
