// The memory fields live in: every block its own, on a cache line, taken
// again once released, from many blocks of the pool and beyond its largest
// size; and fields with what they keep beside them made and destroyed in
// it.
#include <osgField/FieldMemory.h>
#include <osgField/Interpolators.h>
#include <osgField/Manager.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace osgField;

namespace {

struct Taken
{
    unsigned char* memory;
    std::size_t size;
    unsigned char mark;
};

/** Whether every byte of `taken` still holds its mark. */
bool intact(const Taken& taken)
{
    for (std::size_t i = 0; i < taken.size; ++i)
        if (taken.memory[i] != taken.mark)
            return false;
    return true;
}

} // namespace

TEST(FieldMemory, BlocksAreTheirOwnAndOnACacheLine)
{
    // sizes around the pool's classes (whole cache lines up to 1024 bytes)
    // and above them; enough of each to need several of the pool's blocks
    const std::size_t sizes[] = {1, 8, 64, 65, 184, 200, 1000, 1024, 1025, 5000};
    std::vector<Taken> taken;
    for (int round = 0; round < 400; ++round)
        for (std::size_t size : sizes)
        {
            const unsigned char mark = static_cast<unsigned char>(taken.size() * 7 + 1);
            unsigned char* memory = static_cast<unsigned char*>(FieldMemory::allocate(size));
            ASSERT_NE(memory, nullptr);
            if (size <= 1024)
            {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 64, 0u) << size << " bytes";
            }
            std::memset(memory, mark, size);
            taken.push_back({memory, size, mark});
        }
    for (const Taken& t : taken)
        ASSERT_TRUE(intact(t)) << t.size << " bytes written over";

    // every other block back, then as many again: the new ones overlap none
    std::vector<Taken> kept;
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (i % 2)
            FieldMemory::release(taken[i].memory, taken[i].size);
        else
            kept.push_back(taken[i]);
    for (std::size_t i = 1; i < taken.size(); i += 2)
    {
        const std::size_t size = taken[i].size;
        unsigned char* memory = static_cast<unsigned char*>(FieldMemory::allocate(size));
        std::memset(memory, 0xEE, size);
        kept.push_back({memory, size, 0xEE});
    }
    for (const Taken& t : kept)
        ASSERT_TRUE(intact(t)) << t.size << " bytes written over";
    for (const Taken& t : kept)
        FieldMemory::release(t.memory, t.size);
}

TEST(FieldMemory, FieldsAndTheirKeysComeAndGo)
{
    Manager* manager = Manager::instance();
    manager->clear();
    // interpolators whose keys grow and shrink, copied and removed, with
    // the values they give checked throughout
    std::vector<ScalarInterpolator*> fields;
    for (int i = 0; i < 300; ++i)
    {
        ScalarInterpolator* field = static_cast<ScalarInterpolator*>(manager->createField("ScalarInterpolator"));
        ASSERT_NE(field, nullptr);
        field->setKeys(i % 2 ? "0 1" : "0 0.25 0.5 0.75 1");
        field->setKeyValues(i % 2 ? "0 10" : "0 1 0 1 0");
        ASSERT_TRUE(field->connectInput(manager->getGlobalTime()));
        fields.push_back(field);
    }
    for (int i = 0; i < 300; i += 3)
        manager->removeField(fields[i]);
    for (int i = 1; i < 300; i += 3)
    {
        fields[i]->setKeys("0 0.5 1");
        fields[i]->setKeyValues("5 6 7");
    }
    manager->getGlobalTime()->setReset(true);
    manager->update(0.0);
    manager->update(0.25);
    for (int i = 0; i < 300; ++i)
    {
        if (i % 3 == 0)
            continue;
        const double expected = i % 3 == 1 ? 5.5 : i % 2 ? 2.5 : 1.0;
        EXPECT_DOUBLE_EQ(fields[i]->getValue(), expected) << "field " << i;
    }
    manager->clear();
}
