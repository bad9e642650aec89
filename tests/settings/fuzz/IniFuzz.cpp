// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// libFuzzer target for the INI reader and writer: any bytes read without fault and are written back unchanged,
// and a save's changes leave every other line, section and key as it was.
#include "settings/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using vorlund::TIniDocument;

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "ini fuzz: %s\n", what);
        std::abort();
    }
}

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

bool IsWrittenKey(std::string_view key)
{
    return SameIgnoringCase(key, "FormVersion") || SameIgnoringCase(key, "CheckBoxSound1_Checked")
           || SameIgnoringCase(key, "CheckBoxSound2_Checked");
}

// The key of a "key=value" line, blanks around it dropped; empty when the line has no "=".
std::string_view KeyOfLine(std::string_view line)
{
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return {};
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && (key.front() == ' ' || key.front() == '\t'))
        key.remove_prefix(1);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
        key.remove_suffix(1);
    return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TIniDocument read = TIniDocument::Parse(text);
    Require(read.Serialize() == text, "an unchanged text is not written back byte for byte");

    // Names are unique in any letter case, so every lookup finds its own entry.
    for (const auto& section : read.Sections()) {
        for (const auto& entry : section.entries) {
            const std::string* value = read.Value(section.name, entry.key);
            Require(value == &entry.value, "a lookup finds another entry");
        }
    }

    // What a save does: the version, then the two options.
    TIniDocument saved = read;
    saved.SetValue("Form1", "FormVersion", "0");
    saved.SetValue("Form1", "CheckBoxSound1_Checked", "TRUE");
    saved.SetValue("Form1", "CheckBoxSound2_Checked", "FALSE");
    const TIniDocument reread = TIniDocument::Parse(saved.Serialize());
    Require(reread.Sections() == saved.Sections(), "a saved document does not read back");
    Require(reread.Value("form1", "formversion") != nullptr && *reread.Value("form1", "formversion") == "0",
            "the saved version is not there");
    Require(reread.Value("form1", "checkboxsound2_checked") != nullptr
                && *reread.Value("form1", "checkboxsound2_checked") == "FALSE",
            "the saved option is not there");

    // Sections and keys: the same in the same order, only the three values changed, keys added only to Form1.
    const auto& before = read.Sections();
    const auto& after = reread.Sections();
    Require(after.size() == before.size() || after.size() == before.size() + 1, "sections were lost or added");
    for (std::size_t s = 0; s < before.size(); ++s) {
        Require(after[s].name == before[s].name, "a section moved or was renamed");
        const bool isForm1 = SameIgnoringCase(before[s].name, "Form1");
        Require(after[s].entries.size() >= before[s].entries.size(), "keys were lost");
        for (std::size_t e = 0; e < before[s].entries.size(); ++e) {
            const auto& was = before[s].entries[e];
            const auto& is = after[s].entries[e];
            Require(is.key == was.key, "a key moved or was renamed");
            Require((isForm1 && IsWrittenKey(was.key)) || is.value == was.value, "a value that was not saved changed");
        }
        if (!isForm1)
            Require(after[s].entries.size() == before[s].entries.size(), "keys were added to another section");
    }

    // Lines: every line of the text is still there in its order; one that changed is a line of a written key
    // under the same key, and a new one is a written key's line, the section line or a blank line. Only a last
    // line without an end may gain one.
    const auto& was = read.Lines();
    const auto& is = saved.Lines();
    Require(is.size() >= was.size() && is.size() <= was.size() + 5, "lines were lost or too many added");
    std::size_t j = 0;
    for (std::size_t i = 0; i < was.size(); ++i) {
        while (j < is.size() && is[j].text != was[i].text
               && (is[j].text.empty() || is[j].text == "[Form1]" || IsWrittenKey(KeyOfLine(is[j].text)))
               && !(IsWrittenKey(KeyOfLine(was[i].text)) && KeyOfLine(is[j].text) == KeyOfLine(was[i].text)))
            ++j;
        Require(j < is.size(), "a line was lost");
        Require(is[j].text == was[i].text
                    || (IsWrittenKey(KeyOfLine(was[i].text)) && KeyOfLine(is[j].text) == KeyOfLine(was[i].text)),
                "a line that holds no written key changed");
        Require(is[j].end == was[i].end || (was[i].end.empty() && i + 1 == was.size()), "a line end changed");
        ++j;
    }
    return 0;
}
