// The order the manager updates fields in: each field after its input,
// level by level down from each start and kind by kind within a level, the
// global time's chains before the chains of fields without input; a field
// that throws amid a run of its kind; a field of a class derived from a
// kind; and the plan made again after fields come, go or move.
#include <osgField/Manager.h>
#include <osgField/ScalarMath.h>
#include <osgField/ValueField.h>

#include <osg/Notify>
#include <osg/PositionAttitudeTransform>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace osgField;

namespace {

/** Keeps what OSG's notify stream says while it lives. */
class NotifyRecorder : public osg::NotifyHandler
{
public:
    void notify(osg::NotifySeverity, const char* message) override { text += message; }

    /** How often `words` was said. */
    int count(const std::string& words) const
    {
        int found = 0;
        for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1))
            ++found;
        return found;
    }

    std::string text;
};

/** Records the notify stream from its making to its end. */
class Recording
{
public:
    Recording() : _previous(osg::getNotifyHandler()), _level(osg::getNotifyLevel())
    {
        osg::setNotifyHandler(recorder.get());
        osg::setNotifyLevel(osg::NOTICE);
    }
    ~Recording()
    {
        osg::setNotifyHandler(_previous.get());
        osg::setNotifyLevel(_level);
    }

    osg::ref_ptr<NotifyRecorder> recorder = new NotifyRecorder;

private:
    osg::ref_ptr<osg::NotifyHandler> _previous;
    osg::NotifySeverity _level;
};

/** x + 1, or a throw while `fail` is set. */
class FailingField : public FilterField<FailingField, double, double>
{
public:
    FailingField() = default;
    FailingField(const FailingField& other, const osg::CopyOp& copyop) : FilterField(other, copyop) {}
    META_Object(osgFieldTest, FailingField);

    double compute(double x) const
    {
        if (fail)
            throw std::runtime_error("failing on purpose");
        return x + 1.0;
    }

    bool fail = false;
};

/** A ScaleOffset that doubles what it gives in an update of its own. */
class DoublingScaleOffset : public ScaleOffsetField
{
public:
    DoublingScaleOffset() = default;
    DoublingScaleOffset(const DoublingScaleOffset& other, const osg::CopyOp& copyop)
        : ScaleOffsetField(other, copyop)
    {
    }
    META_Object(osgFieldTest, DoublingScaleOffset);

    void update(double time) override
    {
        ScaleOffsetField::update(time);
        _value *= 2.0;
    }
};

/** x + 1, counting its updates in an update of its own. */
class CountingUpdates : public FilterField<CountingUpdates, double, double>
{
public:
    CountingUpdates() = default;
    CountingUpdates(const CountingUpdates& other, const osg::CopyOp& copyop) : FilterField(other, copyop) {}
    META_Object(osgFieldTest, CountingUpdates);

    void update(double time) override
    {
        ++updates;
        FilterField::update(time);
    }
    double compute(double x) const { return x + 1.0; }

    int updates = 0;
};

class UpdateOrder : public testing::Test
{
protected:
    void SetUp() override
    {
        manager()->clear();
        // the global time of the process: from 0 at time 0 for each test
        manager()->getGlobalTime()->setReset(true);
        manager()->update(0.0);
    }
    void TearDown() override { manager()->clear(); }

    static Manager* manager() { return Manager::instance(); }
    static Field* time() { return manager()->getGlobalTime(); }

    ScaleOffsetField* scaleOffset(double scale, double offset)
    {
        ScaleOffsetField* field = static_cast<ScaleOffsetField*>(manager()->createField("ScaleOffset"));
        field->setScale(scale);
        field->setOffset(offset);
        return field;
    }

    template<class T>
    T* added()
    {
        osg::ref_ptr<T> field = new T;
        manager()->addField(field.get());
        return field.get();
    }
};

} // namespace

TEST_F(UpdateOrder, LevelByLevelKindByKindAndTheTimesChainsFirst)
{
    // one chain writes a transform's position and another starts from a
    // property field reading it; the reader is made first, so in field
    // order it comes before every field the time feeds
    osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
    PropertyField* reader = manager()->createProperty(transform.get(), "Position", -1);
    Field* follower = manager()->createField("Vec3");
    ScaleOffsetField* a = scaleOffset(2.0, 0.0);
    Field* sine = manager()->createField("Sine");
    ScaleOffsetField* c = scaleOffset(10.0, 0.0);
    ScaleOffsetField* b = scaleOffset(1.0, 1.0);
    ScaleOffsetField* d = scaleOffset(3.0, 0.0);
    Field* spread = manager()->createField("SpreadVec3");
    PropertyField* writer = manager()->createProperty(transform.get(), "Position", -1);
    ScaleOffsetField* alone = scaleOffset(1.0, 5.0);
    ASSERT_TRUE(follower->connectInput(reader));
    // the time fans out to a, the sine and c; a fans out to b and d
    ASSERT_TRUE(a->connectInput(time()));
    ASSERT_TRUE(sine->connectInput(time()));
    ASSERT_TRUE(c->connectInput(time()));
    ASSERT_TRUE(b->connectInput(a));
    ASSERT_TRUE(d->connectInput(a));
    ASSERT_TRUE(spread->connectInput(b));
    ASSERT_TRUE(writer->connectInput(spread));

    const std::vector<Field*> expected = {time(), a, c, sine, b, d, spread, writer, reader, follower, alone};
    EXPECT_EQ(manager()->getUpdateOrder(), expected)
        << "one step from the time: the ScaleOffsets, then the sine; two steps: b and d; ...; then the "
           "reader's chain and the field alone, in field order";

    manager()->update(2.0);
    EXPECT_EQ(a->getValue(), 4.0);
    EXPECT_EQ(c->getValue(), 20.0);
    EXPECT_EQ(d->getValue(), 12.0);
    EXPECT_EQ(transform->getPosition(), osg::Vec3d(5.0, 0.0, 0.0));
    EXPECT_EQ(reader->getValueText(), "5 0 0") << "read what the writer wrote in the same update";
    EXPECT_EQ(follower->getValueText(), "5 0 0");
    EXPECT_EQ(alone->getValue(), 5.0) << "its operand (0) scaled and offset";

    manager()->update(3.0);
    EXPECT_EQ(writer->getValueText(), "7 0 0");
    EXPECT_EQ(follower->getValueText(), "7 0 0");
}

TEST_F(UpdateOrder, AFieldThatThrowsIsToldOnceAndTheRestOfItsRunGoesOn)
{
    std::vector<FailingField*> run;
    for (int i = 0; i < 5; ++i)
    {
        run.push_back(added<FailingField>());
        run.back()->setName("failing" + std::to_string(i));
        ASSERT_TRUE(run.back()->connectInput(time()));
    }
    FailingField* after = added<FailingField>();
    ASSERT_TRUE(after->connectInput(run[2]));
    run[2]->fail = true;
    const std::vector<Field*>& order = manager()->getUpdateOrder();
    ASSERT_EQ(order.size(), 7u);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(order[1 + i], run[i]) << "the five are neighbours, one run of their kind";

    Recording recording;
    for (int frame = 1; frame <= 3; ++frame)
        manager()->update(frame);

    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(run[i]->getValue(), 4.0) << "field " << i << " saw time 3 like the others";
    EXPECT_EQ(run[2]->getValue(), 0.0) << "the failing field kept its value";
    EXPECT_EQ(after->getValue(), 1.0) << "the field it feeds went on with that value";
    EXPECT_EQ(recording.recorder->count("failing2"), 1) << recording.recorder->text;
    EXPECT_EQ(recording.recorder->count("failing on purpose"), 1) << recording.recorder->text;
}

TEST_F(UpdateOrder, AFieldWithAnUpdateOfItsOwnRunsIt)
{
    ScaleOffsetField* first = scaleOffset(2.0, 0.0);
    DoublingScaleOffset* doubling = added<DoublingScaleOffset>();
    doubling->setScale(2.0);
    ScaleOffsetField* last = scaleOffset(2.0, 0.0);
    CountingUpdates* counting = added<CountingUpdates>();
    for (Field* field : std::vector<Field*>{first, doubling, last, counting})
        ASSERT_TRUE(field->connectInput(time()));

    manager()->update(3.0);
    EXPECT_EQ(first->getValue(), 6.0);
    EXPECT_EQ(doubling->getValue(), 12.0) << "a class derived from a kind: its own update ran, not the kind's";
    EXPECT_EQ(last->getValue(), 6.0);
    EXPECT_EQ(counting->updates, 1) << "a kind's own update ran";
    EXPECT_EQ(counting->getValue(), 4.0);
}

TEST_F(UpdateOrder, InputsOfTheirOwnTypeAndConvertedSideBySide)
{
    Field* whole = manager()->createField("Int");
    static_cast<IntField*>(whole)->setValue(3);
    ScaleOffsetField* fromWhole = scaleOffset(2.0, 0.5);
    ScaleOffsetField* fromTime = scaleOffset(2.0, 0.5);
    ASSERT_TRUE(fromWhole->connectInput(whole));
    ASSERT_TRUE(fromTime->connectInput(time()));
    manager()->update(1.25);
    EXPECT_EQ(fromWhole->getValue(), 6.5) << "3 as a number";
    EXPECT_EQ(fromTime->getValue(), 3.0);

    // the inputs swapped: the fields now read the other type
    ASSERT_TRUE(fromWhole->connectInput(time()));
    ASSERT_TRUE(fromTime->connectInput(whole));
    manager()->update(2.25);
    EXPECT_EQ(fromWhole->getValue(), 5.0);
    EXPECT_EQ(fromTime->getValue(), 6.5);
    EXPECT_EQ(fromTime->getOperand(), 3.0) << "the operand shows the input's value";
}

TEST_F(UpdateOrder, PlannedAgainWhenFieldsComeGoOrMove)
{
    ScaleOffsetField* a = scaleOffset(1.0, 1.0);
    ScaleOffsetField* b = scaleOffset(2.0, 0.0);
    ScaleOffsetField* c = scaleOffset(1.0, 0.0);
    ASSERT_TRUE(a->connectInput(time()));
    ASSERT_TRUE(b->connectInput(a));
    ASSERT_TRUE(c->connectInput(time()));
    manager()->update(1.0);
    ASSERT_EQ(b->getValue(), 4.0);

    // a field made after an update, alone; another one fed from the time,
    // and b moved to it
    ScaleOffsetField* alone = scaleOffset(1.0, 7.0);
    manager()->update(1.5);
    EXPECT_EQ(alone->getValue(), 7.0) << "its operand (0) offset";
    ScaleOffsetField* late = scaleOffset(1.0, 10.0);
    ASSERT_TRUE(late->connectInput(time()));
    ASSERT_TRUE(b->connectInput(late));
    manager()->update(2.0);
    EXPECT_EQ(late->getValue(), 12.0);
    EXPECT_EQ(b->getValue(), 24.0);
    EXPECT_EQ(c->getValue(), 2.0);

    // a field in the middle of the time's first level goes
    osg::ref_ptr<Field> keep = a;
    manager()->removeField(a);
    manager()->update(3.0);
    EXPECT_EQ(a->getValue(), 3.0) << "a removed field is not updated";
    EXPECT_EQ(c->getValue(), 3.0);
    EXPECT_EQ(late->getValue(), 13.0);
    EXPECT_EQ(b->getValue(), 26.0);
    const std::vector<Field*> expected = {time(), c, late, b, alone};
    EXPECT_EQ(manager()->getUpdateOrder(), expected);
}
