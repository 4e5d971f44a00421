#pragma once

// The tree's own layout hints, for its hot loops (the line scan, the block
// reader, the dump's walk); not part of the library's interface.

// Marks a function that runs rarely, so that the compiler lays out the
// common path around it first. Nothing where the attribute is unknown.
#if defined(__GNUC__) || defined(__clang__)
#define MEMSCRIBE_COLD [[gnu::cold]]
#else
#define MEMSCRIBE_COLD
#endif

// Keeps a function out of line that runs often, but off the path that its
// caller takes most: the caller stays small enough to be inlined itself.
// Nothing where the attribute is unknown.
#if defined(__GNUC__) || defined(__clang__)
#define MEMSCRIBE_NOINLINE [[gnu::noinline]]
#else
#define MEMSCRIBE_NOINLINE
#endif
