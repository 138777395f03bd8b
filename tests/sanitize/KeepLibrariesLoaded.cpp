// Preloaded into the sanitized test runs and the fuzz runs only: dlclose()
// does nothing, so a library stays mapped until the process ends. Mesa loads
// its driver (and llvmpipe's LLVM) for every display connection and unloads
// it when the connection closes, and OSG unloads a plugin such as "cfg" once
// its read is done; LeakSanitizer then reports their leftovers with no
// module name, and tests/sanitize/lsan.supp could not tell them from ours.
// With the libraries kept, every report names its library.
extern "C" int dlclose(void*)
{
    return 0;
}
