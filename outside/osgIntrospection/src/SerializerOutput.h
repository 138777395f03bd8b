#pragma once

#include <osgDB/OutputStream>

#include <memory>
#include <string>

namespace osgIntrospection {
namespace detail {

/** The binary stream a serializer writes one property into, kept in memory:
 *  writing a property and reading the bytes back with the operators of its
 *  value type gives its value; writing a value and letting the serializer
 *  read it (SerializerInput) sets the property. No file header, no object
 *  records. */
class SerializerOutput
{
public:
    SerializerOutput();
    ~SerializerOutput();

    osgDB::OutputStream& stream() { return *_stream; }
    const std::string& bytes() const { return _bytes; }
    /** Forgets the bytes written so far, to write the next value. */
    void clear() { _bytes.clear(); }

private:
    std::string _bytes;
    std::unique_ptr<osgDB::OutputStream> _stream;
};

} // namespace detail
} // namespace osgIntrospection
