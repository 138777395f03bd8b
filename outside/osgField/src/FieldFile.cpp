/*
 * Saves a manager's fields as lines of text and builds them again from such lines. write puts out
 * a header, the settings of the global time under id 0, a record for every field that can be
 * rebuilt, and the connections last. read takes the lines in order and keeps the fields made so
 * far by id, so a set or connect line must follow the records of the fields it names. Settings are
 * found by reflection and travel as text through ValueType, in both directions. What cannot be
 * saved or read is told in the messages and skipped; for read only a missing or wrong header is a
 * failure.
 */
#include <osgField/FieldFile.h>
#include <osgField/Manager.h>
#include <osgField/ObjectPath.h>
#include <osgField/Registry.h>

#include <osgIntrospection/Exception.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>

namespace osgField {

namespace {

// read compares the first word of a file with this text exactly, and the number after it with the
// version below.
const char* const header = "osgField-fields";
const int version = 1;

// Writes a word so that splitWords gives the same word back. A plain word stays as it is; an empty
// one becomes "" since it would otherwise vanish between the blanks and change the number of
// words. The word a "b comes out as "a \"b".
std::string quoted(const std::string& word)
{
    bool plain = !word.empty() && word[0] != '#';
    for (char c : word)
        if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '\n' || c == '\r')
            plain = false;
    if (plain)
        return word;
    std::string text = "\"";
    for (char c : word)
    {
        if (c == '"' || c == '\\')
            text += '\\';
        // read takes one record per line, so a line break inside a word has to be written as an
        // escape or it would cut the record in two.
        if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else
            text += c;
    }
    return text + "\"";
}

/** The words of a line; false when a quote is not closed. */
bool splitWords(const std::string& line, std::vector<std::string>& words)
{
    std::size_t i = 0;
    while (true)
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            return true;
        std::string word;
        // A quote opens a quoted word only at the start of a word; inside a plain word it is an
        // ordinary character. This is also the one way to get an empty word.
        if (line[i] == '"')
        {
            ++i;
            bool closed = false;
            while (i < line.size())
            {
                char c = line[i++];
                if (c == '"')
                {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size())
                {
                    c = line[i++];
                    // After a backslash, n and r stand for the line breaks that quoted escaped,
                    // and any other character for itself, which undoes \" and \\.
                    word += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
                }
                else
                    word += c;
            }
            if (!closed)
                return false;
        }
        else
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        words.push_back(word);
    }
}

// Reads a whole decimal number; "12x" fails because the conversion stops at the x. Text too large
// for a long comes back from strtol as its limit, which the range check refuses, and what passes
// fits an int. The value is untouched on failure.
bool readInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (*end || number < -1000000000L || number > 1000000000L)
        return false;
    value = static_cast<int>(number);
    return true;
}

/** The settings of a field: the settable simple properties its class and
 *  the classes between it and osgField::Field declare, whose values flow
 *  as a value type. Reset buttons are actions, not settings. */
std::vector<const osgIntrospection::PropertyInfo*> settingsOf(const Field* field)
{
    std::vector<const osgIntrospection::PropertyInfo*> settings;
    const osgIntrospection::Type& fieldType = osgIntrospection::Reflection::getType("osgField::Field");
    std::vector<const osgIntrospection::Type*> types{&osgIntrospection::Reflection::getObjectType(field)};
    // The list grows while it is walked, so the loop goes by index. It holds pointers to the
    // types, so the reference taken below outlives a reallocation.
    for (std::size_t t = 0; t < types.size(); ++t)
    {
        const osgIntrospection::Type& type = *types[t];
        // The walk stops at Field itself and at bases that do not derive from it, so the
        // properties declared there are never settings.
        if (!type.isDefined() || type == fieldType || !type.isSubTypeOf(fieldType))
            continue;
        // A property without a setter, such as an interpolator's Error, drops out here. Reset has
        // one and must be excluded by its name, or loading a file would trigger it.
        for (const osgIntrospection::PropertyInfo* info : type.getProperties())
            if (info->isSimple() && info->canGet() && info->canSet() && info->getName() != "Reset" &&
                ValueType::forReflectedType(info->getPropertyType()))
                settings.push_back(info);
        for (int b = 0; b < type.getNumBaseTypes(); ++b)
            types.push_back(&type.getBaseType(b));
    }
    return settings;
}

// Looks through the same list that writeSettings uses, so a file can set just what could have been
// written. The field's own class comes first in that list and wins over a base with the same
// property name.
const osgIntrospection::PropertyInfo* findSetting(const Field* field, const std::string& name)
{
    for (const osgIntrospection::PropertyInfo* info : settingsOf(field))
        if (info->getName() == name)
            return info;
    return nullptr;
}

// Reads a setting through reflection into a temporary of its value type and turns that into text.
// Exceptions are swallowed so that the temporary is destroyed on each path; false then means that
// there is no text to write.
bool settingText(Field* field, const osgIntrospection::PropertyInfo* info, std::string& text)
{
    const ValueType* type = ValueType::forReflectedType(info->getPropertyType());
    void* value = type->create();
    bool ok = false;
    try
    {
        osgIntrospection::Value instance(static_cast<osg::Referenced*>(field));
        if (type->unbox(info->getValue(instance), value))
        {
            text = type->toText(value);
            ok = true;
        }
    }
    catch (...)
    {
    }
    type->destroy(value);
    return ok;
}

// The way back from settingText: text to value, value boxed, box handed to the setter. Text that
// does not parse never reaches the setter, so the field keeps the value it had from its prototype.
bool applySetting(Field* field, const osgIntrospection::PropertyInfo* info, const std::string& text)
{
    const ValueType* type = ValueType::forReflectedType(info->getPropertyType());
    void* value = type->create();
    bool ok = false;
    try
    {
        if (type->fromText(text, value))
        {
            osgIntrospection::Value instance(static_cast<osg::Referenced*>(field));
            info->setValue(instance, type->box(value));
            ok = true;
        }
    }
    catch (...)
    {
    }
    type->destroy(value);
    return ok;
}

// A setting that cannot be turned into text is passed over without a message. A line reads like:
// set 3 Scale 2.
void writeSettings(std::ostream& out, int id, Field* field)
{
    for (const osgIntrospection::PropertyInfo* info : settingsOf(field))
    {
        std::string text;
        if (settingText(field, info, text))
            out << "set " << id << ' ' << quoted(info->getName()) << ' ' << quoted(text) << '\n';
    }
}

std::string describe(const Field* field)
{
    return "the field \"" + field->getName() + "\"";
}

} // namespace

// Returns whether the stream is still good at the end. Fields left out are no failure; they are
// told in the messages.
bool FieldFile::write(std::ostream& out, Manager* manager, osg::Node* root, std::vector<std::string>& messages)
{
    out << header << ' ' << version << '\n';
    // Holds just the fields that get a record. A field missing here also loses its connections,
    // since writeConnections looks up both ends.
    std::map<const Field*, int> ids;
    ids[manager->getGlobalTime()] = 0;
    writeSettings(out, 0, manager->getGlobalTime());

    // Ids are given out only to written fields, so they run from 1 without gaps even when some
    // fields are left out.
    int next = 1;
    for (unsigned int i = 0; i < manager->getNumFields(); ++i)
    {
        Field* field = manager->getField(i);
        // A property field is rebuilt from its object, property name and index and not from a
        // registered kind, so it is handled before the registry is asked and gets no set lines.
        if (PropertyField* property = dynamic_cast<PropertyField*>(field))
        {
            std::string path;
            osg::Referenced* object = property->getObject();
            // An empty path is a valid result: it means the root itself.
            if (!object || !ObjectPath::find(root, object, path))
            {
                messages.push_back(describe(field) + " is left out: its object is not in the scene");
                continue;
            }
            const int id = next++;
            ids[field] = id;
            out << "property " << id << ' ' << quoted(field->getName()) << ' ' << quoted(path) << ' '
                << quoted(property->getPropertyName()) << ' ' << property->getIndex() << '\n';
            continue;
        }
        const std::string kind = Registry::instance()->getKindName(field);
        if (kind.empty())
        {
            messages.push_back(describe(field) + " is left out: its kind is not registered");
            continue;
        }
        const int id = next++;
        ids[field] = id;
        out << "field " << id << ' ' << quoted(kind) << ' ' << quoted(field->getName()) << '\n';
        writeSettings(out, id, field);
    }

    // Connections are written from the source's side, target first: connect 2 1 makes field 1 the
    // input of field 2. This waits until all records are out, because a field may feed one that
    // stands earlier in the list.
    auto writeConnections = [&](Field* source) {
        auto from = ids.find(source);
        if (from == ids.end())
            return;
        for (unsigned int j = 0; j < source->getNumOutputFields(); ++j)
        {
            auto to = ids.find(source->getOutputField(j));
            if (to != ids.end())
                out << "connect " << to->second << ' ' << from->second << '\n';
        }
    };
    // The global time is not among the manager's numbered fields, so its outputs need a call of
    // their own.
    writeConnections(manager->getGlobalTime());
    for (unsigned int i = 0; i < manager->getNumFields(); ++i)
        writeConnections(manager->getField(i));
    // Flushing first lets an error in writing buffered text show in the stream's state before it
    // is tested.
    out.flush();
    return static_cast<bool>(out);
}

// Returns true once the header is accepted, even if every later line had a problem; the caller has
// to look at the messages to learn of those.
bool FieldFile::read(std::istream& in, Manager* manager, osg::Node* root, std::vector<std::string>& messages)
{
    std::string line;
    if (!std::getline(in, line))
    {
        messages.push_back("the fields file is empty");
        return false;
    }
    std::vector<std::string> words;
    int fileVersion = 0;
    if (!splitWords(line, words) || words.size() != 2 || words[0] != header || !readInt(words[1], fileVersion) ||
        fileVersion < 1)
    {
        messages.push_back("not a fields file");
        return false;
    }
    if (fileVersion > version)
        messages.push_back("the fields file is of a newer version; what is not understood is left out");

    // These references keep the new fields alive until the manager takes them at the end.
    std::map<int, osg::ref_ptr<Field>> fields;
    // Ids whose field could not be made. Later lines that name them are skipped silently, so one
    // missing field gives one message and not one for each of its settings and connections.
    std::map<int, std::string> leftOut;
    // Id 0 is the manager's own global time, so a set line for it changes the live object at once.
    fields[0] = manager->getGlobalTime();
    int lineNumber = 1;
    auto problem = [&](const std::string& text) {
        messages.push_back("line " + std::to_string(lineNumber) + ": " + text);
    };
    auto findField = [&](const std::string& word, Field*& field) -> bool {
        int id = 0;
        if (!readInt(word, id))
        {
            problem("\"" + word + "\" is not a field id");
            return false;
        }
        auto found = fields.find(id);
        if (found == fields.end())
        {
            if (!leftOut.count(id))
                problem("no field has the id " + word);
            return false;
        }
        field = found->second.get();
        return true;
    };

    while (std::getline(in, line))
    {
        ++lineNumber;
        words.clear();
        if (!splitWords(line, words))
        {
            problem("a quote is not closed");
            continue;
        }
        // A word written as "" has no characters, and index 0 then gives the terminating null, so
        // such a line goes on to the last branch.
        if (words.empty() || words[0][0] == '#')
            continue;
        const std::string& record = words[0];
        int id = 0;
        // Ids must be positive because 0 is taken by the global time. A line with a known record
        // name but a bad id or word count falls through to the final message.
        if (record == "field" && words.size() == 4 && readInt(words[1], id) && id > 0)
        {
            if (fields.count(id) || leftOut.count(id))
            {
                problem("the id " + words[1] + " is used twice");
                continue;
            }
            FieldWrapper* wrapper = Registry::instance()->findFieldWrapper(words[2]);
            // The prototype is shared by all fields of its kind, so the new field is a deep copy.
            // An unknown kind, a missing prototype or a copy that is no Field all end as null.
            osg::ref_ptr<Field> field =
                wrapper && wrapper->getProtoType()
                    ? dynamic_cast<Field*>(wrapper->getProtoType()->clone(osg::CopyOp::DEEP_COPY_ALL))
                    : nullptr;
            if (!field.valid())
            {
                leftOut[id] = words[3];
                problem("the field \"" + words[3] + "\" is left out: there is no kind \"" + words[2] + "\"");
                continue;
            }
            field->setName(words[3]);
            fields[id] = field;
        }
        else if (record == "property" && words.size() == 6 && readInt(words[1], id) && id > 0)
        {
            int index = 0;
            if (fields.count(id) || leftOut.count(id))
            {
                problem("the id " + words[1] + " is used twice");
                continue;
            }
            if (!readInt(words[5], index))
            {
                leftOut[id] = words[2];
                problem("the property field \"" + words[2] + "\" is left out: its index does not read");
                continue;
            }
            osg::Referenced* object = ObjectPath::resolve(root, words[3]);
            if (!object)
            {
                leftOut[id] = words[2];
                problem("the property field \"" + words[2] + "\" is left out: its object (" +
                        (words[3].empty() ? std::string("the scene's root") : "\"" + words[3] + "\"") +
                        ") is not in the scene");
                continue;
            }
            osg::ref_ptr<PropertyField> field = new PropertyField(object, words[4], index);
            if (!field->isBound())
            {
                leftOut[id] = words[2];
                // The index is named in the message only when it is not -1.
                problem("the property field \"" + words[2] + "\" is left out: its object has no property \"" +
                        words[4] + "\"" + (index == -1 ? std::string() : " at " + words[5]) +
                        " that a field can take");
                continue;
            }
            field->setName(words[2]);
            fields[id] = field.get();
        }
        else if (record == "set" && words.size() == 4)
        {
            Field* field = nullptr;
            if (!findField(words[1], field))
                continue;
            const osgIntrospection::PropertyInfo* info = findSetting(field, words[2]);
            if (!info)
                problem(describe(field) + " has no setting \"" + words[2] + "\"");
            else if (!applySetting(field, info, words[3]))
                problem(describe(field) + ": \"" + words[3] + "\" does not read as its " + words[2]);
        }
        else if (record == "connect" && words.size() == 3)
        {
            Field* target = nullptr;
            Field* source = nullptr;
            if (!findField(words[1], target) || !findField(words[2], source))
                continue;
            if (!target->connectInput(source))
                problem(describe(target) + " does not take " + describe(source) + " as its input");
        }
        else
            problem("\"" + record + "\" is not a record of a fields file or has the wrong number of words");
    }

    // Fields join the manager only after all lines are read, in ascending order of id. Entry 0 is
    // skipped as the manager has it already.
    for (auto& entry : fields)
        if (entry.first != 0)
            manager->addField(entry.second.get());
    return true;
}

} // namespace osgField
