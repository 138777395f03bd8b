// libFuzzer's entry for one target: SW_FUZZ_ENTRY names the reader's entry
// (see FuzzEntries.h), set by the build for each target.
#include "FuzzEntries.h"

#include <osg/Notify>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // the readers' warnings about bad input would drown the fuzzer's output
    osg::setNotifyLevel(osg::FATAL);
    // an empty input makes what the entry keeps from input to input (the
    // toolkit, its windows): slow once, and not to be timed as a hang
    swfuzz::SW_FUZZ_ENTRY(nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return swfuzz::SW_FUZZ_ENTRY(data, size);
}
