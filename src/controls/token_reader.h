// A small reader of blank-separated tokens over one open text file, with "#" comments to the
// end of a line. Results of the reading functions: 1 done, 0 not valid, -1 end of file.
#pragma once

#include <cstddef>
#include <cstdint>

// A theme file holds a few dozen short lines; a file a thousand times that size is none.
constexpr std::int64_t kMaxTokenFileBytes = 1 << 20;

// Closes a file left open, then opens `path` for reading; false for a null path, for failure,
// and for anything but a regular file of at most kMaxTokenFileBytes (a FIFO would block, a
// device such as /dev/zero never end).
bool OpenTokenFile(const char* path);
// Closes the open file; false when none is open or closing fails.
bool CloseTokenFile();
bool IsTokenFileOpen();
// Reads up to and including the next line feed.
int SkipLine();
// Skips white space and control characters; 1 when something was skipped, 0 when not.
int SkipBlanks();
// Skips blanks and "#" comments; -1 also when a comment runs to the end of the file.
int SkipBlanksAndComments();
// The next token in a malloc'ed, zero-terminated buffer the caller frees.
int ReadToken(char** token, size_t* length);
// Reads one token as a decimal integer with an optional leading "-"; the token is consumed
// even when it is not a number (result 0).
int ReadInt(int* value);
// The same conversion on `length` characters of `text` (all of it when `length` is null).
bool ParseInt(const char* text, size_t* length, int* value);
