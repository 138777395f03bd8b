// The memory fields live in: every block its own, on a cache line, taken
// again once released, from many blocks of the pool and beyond its largest
// size; and fields with what they keep beside them made and destroyed in
// it.
#include <osgField/FieldAllocator.h>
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
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 64, 0u) << size << " bytes";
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

TEST(FieldMemory, WhatAFieldKeepsBesideItGrowsInItsOwnBlocks)
{
    // lists of numbers in field memory, each followed by a marked block of
    // its own, then grown so that their blocks move among the others
    typedef std::vector<double, FieldAllocator<double>> Numbers;
    std::vector<Numbers> lists(200);
    std::vector<Taken> neighbours;
    for (std::size_t k = 0; k < lists.size(); ++k)
    {
        lists[k].assign(k % 37 + 1, static_cast<double>(k));
        unsigned char* memory = static_cast<unsigned char*>(FieldMemory::allocate(64));
        const unsigned char mark = static_cast<unsigned char>(k + 1);
        std::memset(memory, mark, 64);
        neighbours.push_back({memory, 64, mark});
    }
    for (std::size_t k = 0; k < lists.size(); ++k)
        for (std::size_t more = 0; more < k % 37 + 1; ++more)
            lists[k].push_back(static_cast<double>(k));
    for (std::size_t k = 0; k < lists.size(); ++k)
    {
        ASSERT_EQ(lists[k].size(), 2 * (k % 37 + 1));
        for (double x : lists[k])
            ASSERT_EQ(x, static_cast<double>(k)) << "list " << k;
    }
    for (const Taken& t : neighbours)
        ASSERT_TRUE(intact(t)) << "a block beside a list was written over";
    for (const Taken& t : neighbours)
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
    // more keys than before: their block moves, among the blocks of the
    // fields that stay and of those removed
    for (int i = 1; i < 300; i += 3)
    {
        fields[i]->setKeys("0 0.1 0.2 0.3 0.5 0.7 1");
        fields[i]->setKeyValues("0 2 4 6 8 10 12");
    }
    manager->getGlobalTime()->setReset(true);
    manager->update(0.0);
    manager->update(0.25);
    for (int i = 0; i < 300; ++i)
    {
        if (i % 3 == 0)
            continue;
        const double expected = i % 3 == 1 ? 5.0 : i % 2 ? 2.5 : 1.0;
        EXPECT_DOUBLE_EQ(fields[i]->getValue(), expected) << "field " << i;
    }
    manager->clear();
}
