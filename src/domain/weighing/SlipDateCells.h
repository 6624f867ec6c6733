#pragma once

#include "platform/RawValue.h"

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// The stored dates of slip rows as a sheet gets them: as the station shows them (a text), or as date
// cells. Slips share few dates and turning one round is dear, so each column keeps the value of the
// row above, and each distinct stored text is turned round once. A text that is no date stays as
// stored; Null stays Null.
class SlipDateCells
{
public:
    enum class As { Shown, Date };
    explicit SlipDateCells(As as) : m_as(as) {}

    // The value to write for a stored one of a date column; it lasts until the next call for that column.
    RawValue operator()(int column, const RawValue &stored);
    // A stored row with the values of its date columns (by number from 0) turned; it lasts until the next call.
    RawRow operator()(RawRow stored, std::span<const int> dateColumns);

private:
    struct Known
    {
        std::string text;   // what a value of kind Text shows
        RawValue value;
    };
    struct Last
    {
        std::string stored;
        const RawValue *value = nullptr;
    };
    const RawValue &known(std::string_view stored);

    As m_as;
    std::unordered_map<std::string, Known> m_known;   // its values stay where they are
    std::vector<Last> m_last;
    std::string m_spare;
    std::vector<RawValue> m_row;
};
