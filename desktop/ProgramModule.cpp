#include "desktop/ProgramModule.h"

#include <dlfcn.h>

namespace {

std::string moduleFolder;

} // namespace

void ProgramModule::setFolder(const std::string& folder)
{
    moduleFolder = folder;
}

const std::string& ProgramModule::folder()
{
    return moduleFolder;
}

void* ProgramModule::function(const std::string& file, const char* symbol, std::string* error)
{
    const std::string path = moduleFolder.empty() ? file : moduleFolder + "/" + file;
    // never closed: the windows it made run its code until the end; loaded
    // again, dlopen hands back the same module
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
    {
        const char* reason = dlerror();
        if (error)
            *error = reason ? reason : path + ": cannot be loaded";
        return nullptr;
    }
    void* found = dlsym(module, symbol);
    if (!found && error)
        *error = path + " has no " + symbol;
    return found;
}
