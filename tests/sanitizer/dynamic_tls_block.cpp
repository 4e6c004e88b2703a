// Loads tls_slot and places its dynamic TLS block 16 bytes past a page
// boundary, where the sanitizer runtime of GCC 12 takes a block for one of
// glibc 2.19-2.24, which had a header: it reads the two words before the
// block as a start and a size, and the leak check at exit then scans that
// made-up range and crashes ("Tracer caught signal 11", "LeakSanitizer has
// encountered a fatal error"). A library's block lands there by chance, one
// time in 128 (libjpeg's, loaded by Qt's image plugin, did so in the
// tests); the tests therefore run with intercept_tls_get_addr=0.
//
//   dynamic_tls_block <library>        exits 0 when the leak check passes
//   dynamic_tls_block <library> leak   leaves one allocation unreleased
//                                      (the leak check must report it)
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::uintptr_t pageSize = 4096;
// The offset the runtime mistakes for a header's end.
constexpr std::uintptr_t headerEnd = 16;
// A block of 4 bytes and the probes below share one size class (chunks of
// 32 bytes, handed out one after the other).
constexpr std::size_t chunk = 32;

std::uintptr_t offsetInPage(const void *p)
{
    return reinterpret_cast<std::uintptr_t>(p) % pageSize;
}

// Forgets its only pointer to 48 bytes it allocates.
__attribute__((noinline)) void leaveOneAllocation()
{
    void *volatile lost = std::malloc(48);
    lost = nullptr;
    static_cast<void>(lost);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <library> [leak]\n", argv[0]);
        return 2;
    }
    void *library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto *address = reinterpret_cast<int *(*)()>(dlsym(library, "tls_slot_address"));
    if (!address) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    // Take chunks of the block's size class until the next one starts 16
    // bytes into a page; that one goes to the block.
    std::vector<void *> held;
    held.reserve(1 << 16);
    while (held.size() < held.capacity()) {
        void *p = std::malloc(4);
        held.push_back(p);
        if (offsetInPage(p) == (headerEnd + pageSize - chunk) % pageSize) {
            break;
        }
    }
    int *slot = address();
    *slot = 1;
    for (void *p : held) {
        std::free(p);
    }
    if (offsetInPage(slot) != headerEnd) {
        std::fprintf(stderr, "the block landed at offset %zu of its page, not %zu: nothing checked\n",
                     static_cast<std::size_t>(offsetInPage(slot)), static_cast<std::size_t>(headerEnd));
        return 3;
    }
    if (argc > 2 && std::strcmp(argv[2], "leak") == 0) {
        leaveOneAllocation();
    }
    return 0;
}
