#pragma once

#include <osgDB/InputStream>

#include <memory>
#include <string>

namespace osgIntrospection {
namespace detail {

/** Reads back the bytes a SerializerOutput collected, as a stream of this
 *  OSG version (version-dependent serializers read what was written). */
class SerializerInput
{
public:
    explicit SerializerInput(const std::string& bytes);
    ~SerializerInput();

    osgDB::InputStream& stream() { return *_stream; }
    /** Reads the given bytes from the start, as a new input would. */
    void reset(const void* data, std::size_t size);
    /** True when everything read was there and all of it was read. */
    bool consumedExactly() const;

private:
    class Iterator;
    std::string _bytes;
    std::size_t _position = 0;
    /** Owned by the stream; kept to ask whether a read ran short. */
    Iterator* _iterator = nullptr;
    std::unique_ptr<osgDB::InputStream> _stream;
};

} // namespace detail
} // namespace osgIntrospection
