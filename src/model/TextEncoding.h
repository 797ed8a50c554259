#pragma once

// How a word file's texts are written. A list whose every text Windows-1252
// can store is written in it, byte for byte as always; any other list is
// written in UTF-8, after the byte order mark. A UTF-8 file that came without
// the mark (as text editors write it) is saved again without it.
enum class TextEncoding {
    Windows1252,
    Utf8,            // with the byte order mark EF BB BF
    Utf8WithoutMark, // read without the mark, and so written back
};
