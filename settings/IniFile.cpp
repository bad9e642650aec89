// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Reading INI text and changing single values in it, every other byte kept.
#include "settings/IniFile.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vorlund {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The span of text without the blanks around it, as [begin, begin + length) of text.
std::pair<std::size_t, std::size_t> TrimmedSpan(std::string_view text)
{
    // Text of blanks alone ends with begin at its size and length 0; "  a b " gives {2, 3}, the
    // inner blank kept.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return {begin, end - begin};
}

std::string_view Trim(std::string_view text)
{
    const auto [begin, length] = TrimmedSpan(text);
    return text.substr(begin, length);
}

// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay whole and the locale plays no part.
char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Folds case just as SameName does, so the indexes in Reread and the lookups in Value and SetValue
// agree on which names are equal.
std::string Lowered(std::string_view name)
{
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
    return lowered;
}

// Each line keeps its own end, which lets Serialize give mixed line ends back unchanged. "a\r\nb"
// becomes {"a", "\r\n"} and {"b", ""}; "a\n" is one line, with no empty line after it.
std::vector<TIniDocument::TLine> SplitLines(std::string_view text)
{
    std::vector<TIniDocument::TLine> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back({std::string(text), ""});
            break;
        }
        // "\r\n" is taken as one end; split in two, it would add an empty line.
        const std::size_t endLength = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        lines.push_back({std::string(text.substr(0, end)), std::string(text.substr(end, endLength))});
        text.remove_prefix(end + endLength);
    }
    return lines;
}

// A ";" or "#" counts only as the first character after the blanks; behind a value it belongs to
// the value.
bool CarriesNothing(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

} // namespace

TIniDocument TIniDocument::Parse(std::string_view text, std::string_view newLineEnd)
{
    TIniDocument document;
    document.m_newLineEnd = newLineEnd;
    // Taken off before splitting, or a header on the first line would not start with "[". The flag
    // makes Serialize put it back.
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        document.m_byteOrderMark = true;
        text.remove_prefix(ByteOrderMark.size());
    }
    document.m_lines = SplitLines(text);
    document.Reread();
    return document;
}

// Works out the sections, keys and value places from the lines. Indexes by lowered name keep a long text from
// taking quadratic time.
void TIniDocument::Reread()
{
    // These three run in parallel: index s means the same section in each, and entry e of a
    // section has its place at m_places[s][e].
    m_sections.clear();
    m_places.clear();
    m_sectionEnds.clear();
    std::unordered_map<std::string, std::size_t> sectionIndex;
    std::vector<std::unordered_set<std::string>> keysOfSection;
    std::size_t current = 0;
    bool inSection = false;
    for (std::size_t number = 0; number < m_lines.size(); ++number) {
        const std::string_view text = m_lines[number].text;
        if (CarriesNothing(text))
            continue;
        const std::string_view line = Trim(text);
        const auto closing = line.find(']');
        // A line with "[" but no "]" falls through and can still be a key: inside a section,
        // "[a=1" gives the key "[a".
        if (line.front() == '[' && closing != std::string_view::npos) {
            const std::string_view name = Trim(line.substr(1, closing - 1));
            // A repeated name finds the first section's index, so its keys join that section and
            // the first spelling stays.
            const auto [where, added] = sectionIndex.try_emplace(Lowered(name), m_sections.size());
            if (added) {
                m_sections.push_back(TSection{std::string(name), {}});
                m_places.emplace_back();
                m_sectionEnds.push_back(number);
                keysOfSection.emplace_back();
            }
            current = where->second;
            inSection = true;
            // The header itself counts as the end so far, so a new key in an empty section goes
            // right below it.
            m_sectionEnds[current] = number;
            continue;
        }
        // Lines without "=" move the end too, while blank and comment lines were skipped above and
        // do not.
        if (inSection)
            m_sectionEnds[current] = number;
        const auto equals = line.find('=');
        if (!inSection || equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        // A repeated key gets no entry and no place; its line stays in the text, and SetValue
        // changes the first one.
        if (keysOfSection[current].insert(Lowered(key)).second) {
            // Counted in the untrimmed line, because SetValue cuts into that text. For "  k = v1 "
            // afterEquals is 5, begin 1 and length 2, so the value's place starts at 6.
            const std::size_t afterEquals = text.find('=') + 1;
            const auto [begin, length] = TrimmedSpan(text.substr(afterEquals));
            const std::string_view value = text.substr(afterEquals + begin, length);
            m_sections[current].entries.push_back(TEntry{std::string(key), std::string(value)});
            m_places[current].push_back(TValuePlace{number, afterEquals + begin, length});
        }
    }
}

std::string TIniDocument::Serialize() const
{
    std::string text;
    if (m_byteOrderMark)
        text += ByteOrderMark;
    for (const auto& line : m_lines) {
        text += line.text;
        text += line.end;
    }
    return text;
}

// The first line end of the text, so added lines match the rest.
std::string TIniDocument::LineEnd() const
{
    for (const auto& line : m_lines) {
        if (!line.end.empty())
            return line.end;
    }
    return m_newLineEnd;
}

// The pointer leads into m_sections, so it holds only until a SetValue that adds a line and
// rereads.
const std::string* TIniDocument::Value(std::string_view section, std::string_view key) const
{
    for (const auto& found : m_sections) {
        if (!SameName(found.name, section))
            continue;
        for (const auto& entry : found.entries) {
            if (SameName(entry.key, key))
                return &entry.value;
        }
        // Reread merges sections of the same name, so no later one can hold the key.
        return nullptr;
    }
    return nullptr;
}

void TIniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    // Taken before any line is added or given an end, so it reflects the text as it stood.
    const std::string lineEnd = LineEnd();
    // A last line without an end gets one before a line follows it.
    const auto endLastLine = [&] {
        if (!m_lines.empty() && m_lines.back().end.empty())
            m_lines.back().end = lineEnd;
    };
    const std::string keyLine = std::string(key) + '=' + std::string(value);

    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        if (!SameName(m_sections[s].name, section))
            continue;
        auto& entries = m_sections[s].entries;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (!SameName(entries[e].key, key))
                continue;
            const TValuePlace place = m_places[s][e];
            m_lines[place.line].text.replace(place.begin, place.length, value);
            entries[e].value = value;
            // Without the new length the next change would cut at the wrong point: after "10"
            // becomes "200", three characters must be replaced. The begin stays right, and no
            // other place shares the line.
            m_places[s][e].length = value.size();
            return;
        }
        const std::size_t after = m_sectionEnds[s];
        // Without an end here, "a=1" as the last line and a new "b=2" would run together as
        // "a=1b=2".
        if (m_lines[after].end.empty())
            m_lines[after].end = lineEnd;
        // The insertion shifts the number of every later line, so the places and section ends are
        // worked out again.
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(after) + 1, TLine{keyLine, lineEnd});
        Reread();
        return;
    }

    endLastLine();
    // A last line that is already blank serves as the separator, and an empty text gets none.
    if (!m_lines.empty() && !Trim(m_lines.back().text).empty())
        m_lines.push_back(TLine{"", lineEnd});
    m_lines.push_back(TLine{"[" + std::string(section) + "]", lineEnd});
    m_lines.push_back(TLine{keyLine, lineEnd});
    Reread();
}

} // namespace vorlund
