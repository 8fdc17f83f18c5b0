// Defaults of AddressSanitizer for every fuzzer; ASAN_OPTIONS still wins.
// Recording each allocation's stack and cycling freed memory through a
// large quarantine took a fifth of the fuzzers' time. Short stacks still
// tell where a block came from, a use after free within one input is still
// caught, and a saved input replays with full stacks under
// ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=4:quarantine_size_mb=16";
}
