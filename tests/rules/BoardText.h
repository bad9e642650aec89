// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Boards written as ten text lines for tests: line r is row r, character c is column c.
#pragma once

#include "rules/rules.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorlund::testing {

// '-' is CellEmpty; every other code is written as its own character: '#', 'X', '*', '.', 'x'.
inline TBoard BoardFromRows(std::initializer_list<std::string_view> rows)
{
    if (rows.size() != BoardSize)
        throw std::invalid_argument("a board needs ten rows");
    TBoard board{};
    int row = 1;
    for (std::string_view line : rows) {
        if (line.size() != BoardSize)
            throw std::invalid_argument("a row needs ten cells: " + std::string(line));
        for (int column = 1; column <= BoardSize; ++column) {
            const char ch = line[column - 1];
            switch (ch) {
            case '-':
                board.at(column, row) = CellEmpty;
                break;
            case '#':
            case 'X':
            case '*':
            case '.':
            case 'x':
                board.at(column, row) = static_cast<TCell>(ch);
                break;
            default:
                throw std::invalid_argument("unknown cell character in: " + std::string(line));
            }
        }
        ++row;
    }
    return board;
}

inline char CellChar(TCell cell)
{
    switch (cell) {
    case CellEmpty:
        return '-';
    case CellShip:
    case CellHit:
    case CellMiss:
    case CellMarked:
    case CellVisited:
        return static_cast<char>(cell);
    default:
        return '?';
    }
}

// Ten lines of ten characters, each line ending in a newline.
inline std::string BoardToText(const TBoard& board)
{
    std::string text;
    for (int row = 1; row <= BoardSize; ++row) {
        for (int column = 1; column <= BoardSize; ++column)
            text += CellChar(board.at(column, row));
        text += '\n';
    }
    return text;
}

} // namespace vorlund::testing
