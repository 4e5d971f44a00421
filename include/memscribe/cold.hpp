#pragma once

// Marks a function that runs rarely, so that the compiler lays out the
// common path around it first. Nothing where the attribute is unknown.
#if defined(__GNUC__) || defined(__clang__)
#define MEMSCRIBE_COLD [[gnu::cold]]
#else
#define MEMSCRIBE_COLD
#endif
