/*
 * Supplies the memory that keeps nothing: one shared static object whose recall gives default
 * languages and whose remember drops what it is given.
 */
#include "LanguageMemory.h"

namespace {

class NoMemory : public LanguageMemory {
public:
    ListLanguages recall(const QString&) const override { return {}; }
    void remember(const QString&, const ListLanguages&) override {}
};

} // namespace

LanguageMemory& LanguageMemory::none()
{
    static NoMemory memory;
    return memory;
}
