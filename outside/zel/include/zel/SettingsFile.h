#pragma once

#include <functional>
#include <string>

namespace osgDB {
class Output;
}

namespace zel {

/** Writes a settings or viewpoints file in the text format the managers'
 *  write() produce, without ever destroying the old file: `write` fills an
 *  osgDB::Output opened on a new file beside `path`, which replaces `path`
 *  only when everything was written. False (and the old file untouched)
 *  when the new file cannot be made or written, with the system's reason
 *  in `reason` when given. Typical use:
 *    zel::writeSettingsFile(path, [](osgDB::Output& out) {
 *        zel::ProducerManager::instance()->write(out); ... });
 */
bool writeSettingsFile(const std::string& path, const std::function<void(osgDB::Output&)>& write,
                       std::string* reason = nullptr);

} // namespace zel
