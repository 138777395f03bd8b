#pragma once

#include <string>

namespace swtest {

/** A sample scene of the shared data set, by file name ("cow.osg"). */
std::string dataFile(const std::string& name);

/** The build folder and the program built in it. */
std::string binaryDir();
std::string executable();
/** zel's reader probe, which the program runs before it reads a scene. */
std::string probe();
/** The folder of the program's modules (the shader editor's). */
std::string moduleDir();

/** A new empty folder under the system's temporary folder, removed by the
 *  caller with removeTree when done. */
std::string makeTempDir(const std::string& prefix);
void removeTree(const std::string& path);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
bool fileExists(const std::string& path);

} // namespace swtest
