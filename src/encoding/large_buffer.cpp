#include "encoding/large_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace quillon {

void adviseLargeBuffer(QByteArray &buffer)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t HugePage = 2 * 1024 * 1024;
    if (buffer.size() < qsizetype(4 * HugePage))
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t first = (begin + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t last = (begin + std::uintptr_t(buffer.size())) & ~(HugePage - 1);
    // Only advice: where the kernel cannot or will not, the buffer keeps its ordinary pages.
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(buffer);
#endif
}

} // namespace quillon
