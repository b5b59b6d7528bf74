#pragma once
// How the process's allocator is set for a game whose pictures come and go with its scenes.
#if defined(__linux__)
#include <malloc.h>
#endif

namespace host {

// A fixed threshold keeps each large buffer (a picture, a copy of one, a frame) in a mapping of its own,
// given back when it is freed. glibc's own threshold rises with every large free, moving later pictures into
// a heap that seldom shrinks, so the process would keep the memory of scenes long gone.
inline void tuneAllocatorForPictures() {
#if defined(__linux__)
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
}

}  // namespace host
