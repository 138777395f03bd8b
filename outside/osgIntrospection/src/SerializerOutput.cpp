/*
 * Collects what an osgDB::OutputStream writes into a byte string in memory. The stream passes each
 * primitive to a ByteOutputIterator, which appends it to the string owned by SerializerOutput. The
 * layout has to stay the mirror of SerializerInput's iterator, or values read back shifted.
 */
#include "SerializerOutput.h"

#include <osgDB/StreamOperator>

#include <sstream>

namespace osgIntrospection {
namespace detail {

namespace {

/** Appends every value as its raw bytes, as OSG's binary format does. */
class ByteOutputIterator : public osgDB::OutputIterator
{
public:
    explicit ByteOutputIterator(std::string& bytes) : _bytes(bytes) { setStream(&_unused); }

    bool isBinary() const override { return true; }
    void writeBool(bool b) override { put(static_cast<char>(b ? 1 : 0)); }
    void writeChar(char c) override { put(c); }
    void writeUChar(unsigned char c) override { put(c); }
    void writeShort(short s) override { put(s); }
    void writeUShort(unsigned short s) override { put(s); }
    void writeInt(int i) override { put(i); }
    void writeUInt(unsigned int i) override { put(i); }
    void writeLong(long l) override { put(l); }
    void writeULong(unsigned long l) override { put(l); }
    void writeInt64(GLint64 ll) override { put(ll); }
    void writeUInt64(GLuint64 ull) override { put(ull); }
    void writeFloat(float f) override { put(f); }
    void writeDouble(double d) override { put(d); }
    void writeString(const std::string& s) override
    {
        // The length goes first as an unsigned int, with no terminator: "abc" takes 4 + 3 = 7
        // bytes.
        put(static_cast<unsigned int>(s.size()));
        _bytes.append(s);
    }
    void writeStream(std::ostream& (*)(std::ostream&)) override {}
    void writeBase(std::ios_base& (*)(std::ios_base&)) override {}
    void writeGLenum(const osgDB::ObjectGLenum& value) override { put(value.get()); }
    void writeProperty(const osgDB::ObjectProperty& property) override
    {
        // Names of plain properties are dropped, as the reader expects; a map property is kept as
        // its number.
        if (property._mapProperty)
            put(property._value);
    }
    void writeMark(const osgDB::ObjectMark&) override {}
    void writeCharArray(const char* s, unsigned int size) override { _bytes.append(s, size); }
    void writeWrappedString(const std::string& s) override { writeString(s); }
    void flush() override {}

private:
    template<class T>
    void put(const T& value)
    {
        // The bytes keep the machine's own order and size, so T must be a plain type without
        // pointers.
        _bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }

    std::string& _bytes;
    std::ostringstream _unused;
};

} // namespace

SerializerOutput::SerializerOutput() : _stream(new osgDB::OutputStream(nullptr))
{
    // The iterator keeps a reference to _bytes, so clear() empties the very string that the next
    // write appends to.
    _stream->setOutputIterator(new ByteOutputIterator(_bytes));
}

SerializerOutput::~SerializerOutput() = default;

} // namespace detail
} // namespace osgIntrospection
