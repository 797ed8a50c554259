#pragma once

#include <QString>
#include <QStringView>

// The plain text of a field written as HTML, as flash-card programs export
// it: tags are dropped, <br> and the ends of blocks (div, p, li, tr) become
// line breaks (CR LF), runs of white space become one blank as a browser
// shows them, and character references (&amp;, &eacute;, &#233;, &#xE9;)
// become their characters; a non-breaking space becomes a plain blank, so an
// answer typed with the space bar matches. An unknown reference stays as it
// is written.
QString plainTextOfHtml(QStringView html);
