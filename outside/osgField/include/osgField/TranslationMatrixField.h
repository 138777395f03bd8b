#pragma once

#include <osgField/OperatorField.h>

namespace osgField {

/** The matrix that moves by a vector: a position for a matrix transform. */
class TranslationMatrixField : public OperatorField<osg::Vec3f, osg::Matrixd>
{
public:
    TranslationMatrixField() = default;
    TranslationMatrixField(const TranslationMatrixField& other,
                           const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
    META_Object(osgField, TranslationMatrixField);

    osg::Matrixd compute(const osg::Vec3f& offset) const override { return osg::Matrixd::translate(offset); }

protected:
    ~TranslationMatrixField() override = default;
};

} // namespace osgField
