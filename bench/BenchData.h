#pragma once

#include "model/AppState.h"

// A full list of 32767 entries with texts of realistic length (about 200
// bytes a record on disk), a few accented letters and a two-line phrase.
inline AppState largeVocabulary()
{
    AppState state;
    state.mainList.reserve(maxWords);
    for (int i = 0; i < maxWords; ++i) {
        WordEntry e;
        e.priority = static_cast<qint16>(i % 5 + 1);
        e.foreign = QStringLiteral("palabra%1 espa\u00f1ola").arg(i);
        e.translation1 = QStringLiteral("word number %1").arg(i);
        e.translation2 = QStringLiteral("term");
        e.translation3 = QStringLiteral("expression, phrase");
        e.translation4 = QStringLiteral("saying");
        e.phrases =
            QStringLiteral("una frase con la palabra, y otra m\u00e1s larga para practicar\r\n"
                           "a second line with notes on usage and grammar");
        state.mainList.append(e);
    }
    return state;
}
