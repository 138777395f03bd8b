#pragma once

#include <string>

/** Parts of the program built as modules of their own, loaded (dlopen) the
 *  first time a window of theirs is wanted: a user who never opens that
 *  window never maps the libraries it links. Modules are looked for in one
 *  folder, the program's own, set at start. */
class ProgramModule
{
public:
    static void setFolder(const std::string& folder);
    static const std::string& folder();

    /** The function `symbol` of module `file` (a name in the folder), the
     *  module loaded the first time and kept for the rest of the run; null
     *  when the module or its function is missing, `error` saying why. */
    static void* function(const std::string& file, const char* symbol, std::string* error);
};
