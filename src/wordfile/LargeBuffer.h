#pragma once

#include <QtGlobal>

#include <cstdint>
#include <sys/mman.h>

// A buffer of a whole file (the largest lists are some 25 MB of KVTML) is
// touched page by page when it is first written, and each 4 KiB page costs a
// page fault: thousands of them, which on a virtual machine take longer than
// reading or writing the file itself. Where the system gives huge pages on
// request (transparent huge pages set to "madvise"), the 2 MiB stretches
// inside the buffer are asked for as such; elsewhere the advice is ignored.
// Measured on a two-core virtual machine, it made reading and writing the
// largest list two to three times faster.
inline void adviseHugePages(void* data, qsizetype size)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t hugePage = 2u << 20;
    if (size < 2 * static_cast<qsizetype>(hugePage))
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + static_cast<std::uintptr_t>(size)) & ~(hugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}
