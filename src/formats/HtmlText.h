#pragma once

#include <QString>
#include <QStringView>

// The plain text of a field written as HTML, as flash-card programs export
// it and as a browser would show it: tags are dropped, <br> and the ends of
// blocks (div, p, li, tr, headings, lists, tables, ...) become line breaks
// (CR LF), table cells are kept apart by a blank, runs of white space become
// one blank, and character references (&amp;, &eacute;, &#233;, &#xE9;)
// become their characters; a non-breaking space becomes a plain blank, so an
// answer typed with the space bar matches. An unknown reference, and a
// named one without its ';', stays as it is written; a numbered one that
// names no character (&#0;) becomes U+FFFD, and &#128; to &#159; the
// Windows-1252 characters of those bytes, as browsers read them.
//
// The HTML standard's tokenization rules decide what is markup: a quoted
// attribute may hold '>', a comment ends only at "-->", a '<' not followed
// by an ASCII letter, '/', '!' or '?' is text, and a tag the field ends
// inside is dropped. Elements that show no text hold none here: script,
// style, title, template, noscript, iframe, noembed, noframes. The text of
// xmp, textarea and plaintext is shown as it is written.
//
// Why a tokenizer of our own rather than a library: the text needs only the
// tokenizer, and the two HTML readers Debian offers build a tree, which
// takes time that grows with the square of the nesting (measured on 1 MB
// fields: libxml2 2.9.14's HTML parser over 40 s on "<i></x>" repeated,
// gumbo 0.10.1 over 40 s on "<div>" or "<b>" repeated; this reader takes
// 0.03 s and 0.04 s). Gumbo is also no longer kept. Both libraries read the
// cases above (scripts, quoted '>', comments, UTF-8, stray '&') as this
// reader does. Every character is looked at a bounded number of times: 8 MB
// of the worst shapes ("<a", "&a" or nested tags repeated, unclosed
// comments, quotes and scripts) take under 0.3 s.
QString plainTextOfHtml(QStringView html);
