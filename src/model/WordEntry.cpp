/*
 * Reaches the seven texts by index through a table of member pointers in record order.
 */
#include "WordEntry.h"

#include <array>

namespace {
constexpr std::array<QString WordEntry::*, WordEntry::textCount> textMembers = {
    &WordEntry::foreign,      &WordEntry::translation1, &WordEntry::translation2,
    &WordEntry::translation3, &WordEntry::translation4, &WordEntry::translation5,
    &WordEntry::phrases,
};
}

const QString& WordEntry::text(int index) const
{
    // An index outside 0..6 makes std::array::at throw std::out_of_range.
    return this->*textMembers.at(static_cast<size_t>(index));
}

QString& WordEntry::text(int index)
{
    return this->*textMembers.at(static_cast<size_t>(index));
}
