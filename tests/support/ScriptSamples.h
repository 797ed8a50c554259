#pragma once

#include <QList>
#include <QString>

// Texts in the scripts learners write, each beyond what Windows-1252 holds:
// one per script, and the shapes that are easy to break (characters beyond
// the first plane, combining marks, emoji sequences).
struct ScriptSample {
    const char* name;
    QString text;
};

inline QList<ScriptSample> scriptSamples()
{
    return {
        {"Latin beyond Windows-1252", QStringLiteral(u"Łódź, şarkı, őszi, čaj, Đà Nẵng")},
        {"Cyrillic", QStringLiteral(u"ёжик в тумане, Ґанок")},
        {"Greek", QStringLiteral(u"καλημέρα, ΣΟΦΊΑ, σοφίας")},
        {"CJK", QStringLiteral(u"中文, 日本語のかな, 한국어")},
        {"Arabic", QStringLiteral(u"مَرْحَبًا بِالعالم")},
        {"Hebrew", QStringLiteral(u"שָׁלוֹם")},
        {"Devanagari", QStringLiteral(u"नमस्ते, क्षत्रिय")},
        {"Thai", QStringLiteral(u"สวัสดีครับ")},
        {"beyond the first plane", QStringLiteral(u"🦔 𝄞 𠀋")},
        {"combining sequences", QStringLiteral(u"e\u0301te\u0301, a\u0308\u0304, 🇩🇪, 👩\u200D👩\u200D👧")},
    };
}
