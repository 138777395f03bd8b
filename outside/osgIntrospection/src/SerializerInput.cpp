/*
 * Feeds an osgDB::InputStream from a byte string in memory. The stream asks its Iterator for each
 * primitive, and the Iterator copies the bytes at _position and moves it on. SerializerInput owns
 * the string and the position, and the Iterator refers to both, so reset() can load new bytes
 * without building another stream. After a read, consumedExactly() tells whether the bytes matched
 * what the reader expected.
 */
#include "SerializerInput.h"

#include <osg/Version>
#include <osgDB/StreamOperator>

#include <cstring>
#include <sstream>

namespace osgIntrospection {
namespace detail {

namespace {

/** An input stream that behaves as one reading a file of this OSG version,
 *  so version-dependent serializers read what the output stream wrote. */
class VersionedInputStream : public osgDB::InputStream
{
public:
    VersionedInputStream() : osgDB::InputStream(nullptr) { _fileVersion = OPENSCENEGRAPH_SOVERSION; }
};

} // namespace

/** Takes every value back from the raw bytes; running short marks the read failed. */
class SerializerInput::Iterator : public osgDB::InputIterator
{
public:
    Iterator(const std::string& bytes, std::size_t& position) : _bytes(bytes), _position(position)
    {
        // The base class works on a stream pointer of its own, so it gets an empty stream while
        // the values come from _bytes.
        setStream(&_unused);
    }

    bool failed() const { return _failed; }
    void clearFailure() { _failed = false; }

    bool isBinary() const override { return true; }
    void readBool(bool& b) override
    {
        char c = 0;
        take(c);
        b = c != 0;
    }
    void readChar(char& c) override { take(c); }
    void readSChar(signed char& c) override { take(c); }
    void readUChar(unsigned char& c) override { take(c); }
    void readShort(short& s) override { take(s); }
    void readUShort(unsigned short& s) override { take(s); }
    void readInt(int& i) override { take(i); }
    void readUInt(unsigned int& i) override { take(i); }
    void readLong(long& l) override { take(l); }
    void readULong(unsigned long& l) override { take(l); }
    void readFloat(float& f) override { take(f); }
    void readDouble(double& d) override { take(d); }
    void readString(std::string& s) override
    {
        unsigned int size = 0;
        take(size);
        // With 10 bytes held, a length of 8 read at position 0 moves the position to 4, and 4 + 8
        // > 10 marks the failure and leaves s as it was.
        if (_failed || _position + size > _bytes.size())
        {
            _failed = true;
            return;
        }
        s.assign(_bytes, _position, size);
        _position += size;
    }
    void readStream(std::istream& (*)(std::istream&)) override {}
    void readBase(std::ios_base& (*)(std::ios_base&)) override {}
    void readGLenum(osgDB::ObjectGLenum& value) override
    {
        GLenum e = 0;
        take(e);
        value.set(e);
    }
    void readProperty(osgDB::ObjectProperty& property) override
    {
        // A plain property name takes no bytes; only a map property was written as an int.
        if (property._mapProperty)
        {
            int value = 0;
            take(value);
            property._value = value;
        }
    }
    void readMark(osgDB::ObjectMark&) override {}
    void readCharArray(char* s, unsigned int size) override
    {
        if (_position + size > _bytes.size())
        {
            _failed = true;
            return;
        }
        std::memcpy(s, _bytes.data() + _position, size);
        _position += size;
    }
    void readWrappedString(std::string& s) override { readString(s); }

private:
    template<class T>
    void take(T& value)
    {
        // A short read yields a zero value and leaves the position where it was.
        if (_position + sizeof(T) > _bytes.size())
        {
            _failed = true;
            value = T();
            return;
        }
        std::memcpy(&value, _bytes.data() + _position, sizeof(T));
        _position += sizeof(T);
    }

    const std::string& _bytes;
    std::size_t& _position;
    std::istringstream _unused;
};

SerializerInput::SerializerInput(const std::string& bytes) : _bytes(bytes), _stream(new VersionedInputStream)
{
    osg::ref_ptr<Iterator> iterator = new Iterator(_bytes, _position);
    _iterator = iterator.get();
    _stream->setInputIterator(iterator.get());
}

SerializerInput::~SerializerInput() = default;

void SerializerInput::reset(const void* data, std::size_t size)
{
    _bytes.assign(static_cast<const char*>(data), size);
    _position = 0;
    _iterator->clearFailure();
}

bool SerializerInput::consumedExactly() const
{
    // Reading one 4-byte float out of 8 bytes fails no read but stops at position 4, so the last
    // test is what catches leftover bytes.
    return !_iterator->failed() && !_stream->getException() && _position == _bytes.size();
}

} // namespace detail
} // namespace osgIntrospection
