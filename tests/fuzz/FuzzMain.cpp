// libFuzzer's entry for one target: SW_FUZZ_ENTRY names the reader's entry
// (see FuzzEntries.h), set by the build for each target.
#include "FuzzEntries.h"

#include <osg/Notify>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // the readers' warnings about bad input would drown the fuzzer's output
    osg::setNotifyLevel(osg::FATAL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return swfuzz::SW_FUZZ_ENTRY(data, size);
}
