#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz checks, shared by the libFuzzer entry points and by the replay
// program that runs the seed corpus and every past crash in each test run.
// Each aborts on a broken property.

// Any bytes: the reader either fails cleanly or gives entries that write
// and read back as the same entries.
void fuzzReader(const uint8_t* data, size_t size);

// Bytes turned into a list of entries the word file can hold: writing and
// reading gives the list back exactly.
void fuzzRoundTrip(const uint8_t* data, size_t size);

// Any bytes read as KVTML, or as delimited text (and by content): a failure
// gives nothing; else the entries fit a word file, each loss names its
// place, and KVTML and CSV written from the entries read back the same.
void fuzzKvtml(const uint8_t* data, size_t size);
void fuzzDelimited(const uint8_t* data, size_t size);

// Bytes turned into entries a word file can hold (any priority 1 to 5,
// texts of markup, line ends, blanks, control characters and more) and a
// title of any characters: KVTML is written unless an entry's text holds a
// character XML cannot carry, and then names that text; CSV is written
// unless a text holds a zero character. What is written reads back as the
// same entries.
void fuzzExport(const uint8_t* data, size_t size);
