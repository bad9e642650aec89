// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// An INI text held in memory: sections and keys in file order, values as text; no Qt, so fuzzers build it alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorlund {

// Reading: lines end at "\r\n", "\n" or a lone "\r". A line "[name]" opens a section (text after the "]" is
// ignored) and "key=value" lines belong to the section above them, the key ending at the first "=". Names,
// keys and values lose the blanks (space, tab) around them. Section names and keys match without regard to
// ASCII letter case; a section named twice is one section, and of a key given twice in a section the first
// counts. Blank lines, comment lines (";" or "#"), key lines before the first section and lines that are
// neither section nor key carry no value. A UTF-8 byte order mark is skipped.
// Writing: the text exactly as it was read, byte for byte, except for what SetValue changed: a changed key
// keeps its line, its spelling, the blanks around its value and its line end; only the value's text changes.
// A new key becomes a line after the last key or other line of its section (in the section's last block, before
// the blank and comment lines that end it); a new section goes to the end of the text, after a blank line when the
// text has lines. New lines take the line end the text already uses; a text without one takes the line end given
// to Parse.
class TIniDocument {
public:
    struct TEntry {
        std::string key;
        std::string value;
        bool operator==(const TEntry&) const = default;
    };
    struct TSection {
        std::string name;
        std::vector<TEntry> entries;
        bool operator==(const TSection&) const = default;
    };
    // One line of the text without its line end, and the line end ("" only on a last line without one).
    struct TLine {
        std::string text;
        std::string end;
        bool operator==(const TLine&) const = default;
    };

    // newLineEnd: what new lines end with while the text has no line end of its own ("\n" or "\r\n").
    static TIniDocument Parse(std::string_view text, std::string_view newLineEnd = "\n");
    std::string Serialize() const;

    // The key's value, or nullptr when the section or the key is missing.
    const std::string* Value(std::string_view section, std::string_view key) const;

    // Replaces the value in place when the key exists; otherwise adds the key at the end of its section,
    // adding the section at the end of the text when it is missing. What is set must read back the
    // same: single-line texts without blanks around them, keys without "=", section names without "]".
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // What the text means: sections with their keys and values.
    const std::vector<TSection>& Sections() const { return m_sections; }
    // The text's lines as they will be written (the byte order mark left out).
    const std::vector<TLine>& Lines() const { return m_lines; }
    bool operator==(const TIniDocument&) const = default;

private:
    // Where a key's value lies in the lines.
    struct TValuePlace {
        std::size_t line = 0;
        std::size_t begin = 0;
        std::size_t length = 0;
        bool operator==(const TValuePlace&) const = default;
    };

    void Reread();
    std::string LineEnd() const;

    bool m_byteOrderMark = false;
    std::string m_newLineEnd = "\n";
    std::vector<TLine> m_lines;
    std::vector<TSection> m_sections;
    std::vector<std::vector<TValuePlace>> m_places; // per section, per entry
    std::vector<std::size_t> m_sectionEnds;         // per section: the line a new key goes after
};

} // namespace vorlund
