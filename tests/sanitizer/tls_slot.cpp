// A library with one thread-local variable: loaded at run time, its block
// of each thread is allocated on first use, with malloc (dynamic TLS).
namespace {
thread_local int slot = 0;
}

extern "C" __attribute__((visibility("default"))) int *tls_slot_address()
{
    return &slot;
}
