// Preloaded into the sanitized test runs only: dlclose() does nothing, so a
// library stays mapped until the process ends. Mesa loads its driver (and
// llvmpipe's LLVM) for every display connection and unloads it when the
// connection closes; LeakSanitizer then reports the driver's leftovers with
// no module name, and tests/sanitize/lsan.supp could not tell them from
// ours. With the driver kept, every report names its library.
extern "C" int dlclose(void*)
{
    return 0;
}
