#pragma once

#include <string>
#include <vector>

namespace osgIntrospection {

class Type;

/** One index parameter of an indexed property: its name and its type. */
class ParameterInfo
{
public:
    ParameterInfo(const std::string& name, const Type& type) : _name(name), _type(&type) {}

    const std::string& getName() const { return _name; }
    const Type& getParameterType() const { return *_type; }

private:
    std::string _name;
    const Type* _type;
};

typedef std::vector<const ParameterInfo*> ParameterInfoList;

} // namespace osgIntrospection
