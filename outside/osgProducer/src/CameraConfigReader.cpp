/*
 * Turns loosely written camera configuration text into checked camera and surface records, and
 * writes those back as strict text. parse() cuts the text into tokens, lets a recursive reader
 * fill the two lists, and then ties each camera to a surface by name. That last step has to wait
 * until all tokens are read, because a camera may name a surface defined further down. The reading
 * methods share one position in the token list. A statement that fails its checks is passed over,
 * so reading goes on with what follows.
 */
#include <osgProducer/CameraConfigReader.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <map>
#include <sstream>

namespace osgProducer {

namespace {

// Text beyond these lengths is dropped without an error: a token keeps its first 256 characters, a
// cleaned name its first 64.
const std::size_t MaxTokenLength = 256;
const std::size_t MaxNameLength = 64;
// Larger values, of either sign, make readNumbers refuse the statement, so what reaches the casts
// to int is far inside the range of int.
const double MaxMagnitude = 1.0e7;
const int MaxPixels = 16384;

/** Names go inside quotes of the plugin's syntax: printable, no quotes. */
std::string cleanName(const std::string& text)
{
    // The result may be empty, when nothing printable was given; addSurface and resolveSurfaces
    // then put a default name in its place.
    std::string name;
    for (char c : text)
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && name.size() < MaxNameLength)
            name += c;
    return name;
}

// Writes a plain decimal with a point and six places, such as 45.000000 for 45. The classic locale
// keeps a program that runs with decimal commas from writing 45,000000.
std::string number(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed;
    out.precision(6);
    out << value;
    return out.str();
}

/** A whole token as a number, whatever the program's locale. */
bool parseNumber(const std::string& word, double& value)
{
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    // The peek refuses trailing characters: "12abc" yields 12 but leaves "abc", so the token does
    // not count as a number.
    return !word.empty() && (in >> value) && in.peek() == std::char_traits<char>::eof();
}

} // namespace

/** Tokens and a forgiving recursive reading of them. */
class CameraConfigReader::Parser
{
public:
    Parser(const std::string& text, CameraConfigReader& reader) : _reader(reader) { tokenize(text); }

    void run()
    {
        while (!atEnd())
        {
            // The reference stays good while the statement is read, because the token list no
            // longer changes once the constructor has filled it.
            const std::string& word = next();
            if (word == "Camera")
                readCamera();
            else if (word == "RenderSurface")
                readTopSurface();
            else if (word != "}")
                skipStatement(word);
        }
    }

private:
    // The quoted mark tells a name written as "}" from a brace that closes a block, since the text
    // of both is the same.
    struct Token
    {
        std::string text;
        bool quoted = false;
    };

    void tokenize(const std::string& text)
    {
        std::size_t i = 0, n = text.size();
        while (i < n)
        {
            unsigned char c = static_cast<unsigned char>(text[i]);
            // Control characters and bytes outside ASCII separate tokens just as blanks do. Inside
            // quotes they are kept here and taken out later by cleanName.
            if (c <= ' ' || c >= 0x7f)
            {
                ++i;
            }
            else if (c == '#' || (c == '/' && i + 1 < n && text[i + 1] == '/'))
            {
                // Comments are recognised only where a token could start, so a # in the middle of
                // a word belongs to that word.
                while (i < n && text[i] != '\n')
                    ++i;
            }
            else if (c == '/' && i + 1 < n && text[i + 1] == '*')
            {
                std::size_t end = text.find("*/", i + 2);
                i = end == std::string::npos ? n : end + 2;
            }
            else if (c == '{' || c == '}' || c == ';')
            {
                _tokens.push_back(Token{std::string(1, static_cast<char>(c)), false});
                ++i;
            }
            else if (c == '"')
            {
                Token token{std::string(), true};
                // A missing closing quote costs no more than the rest of its line. The index may
                // end one past the text, which the loop condition allows for.
                for (++i; i < n && text[i] != '"' && text[i] != '\n'; ++i)
                    if (token.text.size() < MaxTokenLength)
                        token.text += text[i];
                ++i;
                _tokens.push_back(token);
            }
            else
            {
                Token token;
                // Characters beyond the length limit are still consumed, otherwise the tail of a
                // long word would come back as a second token.
                for (; i < n; ++i)
                {
                    unsigned char d = static_cast<unsigned char>(text[i]);
                    if (d <= ' ' || d >= 0x7f || d == '{' || d == '}' || d == ';' || d == '"')
                        break;
                    if (token.text.size() < MaxTokenLength)
                        token.text += static_cast<char>(d);
                }
                _tokens.push_back(token);
            }
        }
    }

    bool atEnd() const { return _pos >= _tokens.size(); }
    const std::string& peek() const
    {
        // Gives callers a valid reference to an empty string at the end of the tokens, so next()
        // can be called there too and does not advance.
        static const std::string none;
        return atEnd() ? none : _tokens[_pos].text;
    }
    bool peekIsPunctuation() const
    {
        return !atEnd() && !_tokens[_pos].quoted &&
               (peek() == "{" || peek() == "}" || peek() == ";");
    }
    const std::string& next()
    {
        const std::string& text = peek();
        if (!atEnd())
            ++_pos;
        return text;
    }
    bool accept(const char* text)
    {
        // Consumes the token only on a match. Callers rely on this to try one form after another,
        // as with "{" after Lens.
        if (atEnd() || _tokens[_pos].quoted || peek() != text)
            return false;
        ++_pos;
        return true;
    }

    /** Skips the rest of a statement: up to its ';', or over its block. */
    void skipStatement(const std::string& first)
    {
        // The argument is the token the caller has already consumed; an empty string means that
        // none was, and the skipping starts at the current position.
        if (first == "{")
        {
            skipBlockBody();
            return;
        }
        if (first == ";")
            return;
        while (!atEnd())
        {
            if (peek() == "}" && !_tokens[_pos].quoted)
                return; // the end of the enclosing block belongs to the caller
            const std::string& word = next();
            if (word == ";")
                return;
            if (word == "{")
            {
                skipBlockBody();
                return;
            }
        }
    }

    /** After a '{': skips to the matching '}' (or the end of the text). */
    void skipBlockBody()
    {
        int depth = 1;
        while (!atEnd() && depth > 0)
        {
            // Has to be read before next() moves the position on to the following token.
            bool quoted = _tokens[_pos].quoted;
            const std::string& word = next();
            if (quoted)
                continue;
            if (word == "{")
                ++depth;
            else if (word == "}")
                --depth;
        }
    }

    /** The numbers of a statement up to its ';'; false when a value is no
     *  finite number in range or their count differs from `count`. */
    bool readNumbers(std::size_t count, double* values)
    {
        // Numbers are gathered here first, so the caller's array is untouched when the statement
        // is refused. A bad value does not stop the loop, which has to reach the ';' to keep the
        // reader in step.
        std::vector<double> read;
        bool good = true;
        while (!atEnd() && !peekIsPunctuation())
        {
            const std::string& word = next();
            double value = 0.0;
            if (!parseNumber(word, value) || !std::isfinite(value) || std::fabs(value) > MaxMagnitude)
                good = false;
            read.push_back(value);
        }
        if (!accept(";"))
        {
            // A brace or the end of the text came before the ';'. A "{" block is skipped whole,
            // while a "}" is left for the caller, whose block it closes.
            skipStatement(std::string());
            return false;
        }
        if (!good || read.size() != count)
            return false;
        std::copy(read.begin(), read.end(), values);
        return true;
    }

    std::string readName()
    {
        if (atEnd() || peekIsPunctuation())
            return std::string();
        return cleanName(next());
    }

    void readCamera()
    {
        CameraEntry camera;
        camera.name = readName();
        if (!accept("{"))
        {
            skipStatement(std::string());
            return;
        }
        while (!atEnd() && !accept("}"))
        {
            const std::string& word = next();
            if (word == "RenderSurface")
                readCameraSurface(camera);
            else if (word == "Lens" && accept("{"))
                readLens(camera);
            else if (word == "Offset" && accept("{"))
                readOffset(camera);
            else if (word == "ClearColor")
                camera.hasClearColor = readNumbers(4, camera.clearColor);
            else
                skipStatement(word);
        }
        // Cameras past the limit are still read to their end, so that the statements after them
        // are understood, and only then dropped.
        if (_reader._cameras.size() < MaxCameras)
            _reader._cameras.push_back(camera);
    }

    void readCameraSurface(CameraEntry& camera)
    {
        std::string name = readName();
        if (accept(";"))
        {
            // Only the name is noted, as the surface may be defined later in the text;
            // resolveSurfaces looks it up at the end.
            camera.surfaceName = name;
            return;
        }
        if (!accept("{"))
        {
            skipStatement(std::string());
            return;
        }
        Surface surface;
        surface.name = name;
        readSurfaceBody(surface);
        camera.surfaceName = addSurface(surface);
    }

    void readTopSurface()
    {
        std::string name = readName();
        if (!accept("{"))
        {
            skipStatement(std::string());
            return;
        }
        Surface surface;
        surface.name = name;
        readSurfaceBody(surface);
        // Maps the name as written to the name as stored, which differ when the first was taken.
        // Of two top-level blocks with the same name, the later one's entry remains.
        _named[name] = addSurface(surface);
    }

    void readSurfaceBody(Surface& surface)
    {
        while (!atEnd() && !accept("}"))
        {
            const std::string& word = next();
            double values[4];
            if (word == "Screen")
            {
                // The values are looked at only after readNumbers succeeded, since the array is
                // not initialised. The cast drops fractions, so 1.7 selects screen 1.
                if (readNumbers(1, values) && values[0] >= 0 && values[0] < 16)
                    surface.screen = static_cast<int>(values[0]);
            }
            else if (word == "WindowRectangle")
            {
                if (readNumbers(4, values) && values[2] >= 1 && values[3] >= 1)
                {
                    surface.hasRectangle = true;
                    // Position and size are clamped, not refused: a width of 20000 becomes 16384.
                    // The size was checked to be at least 1, so the cast cannot turn it into 0.
                    surface.x = static_cast<int>(std::max(-1.0 * MaxPixels, std::min(values[0], 1.0 * MaxPixels)));
                    surface.y = static_cast<int>(std::max(-1.0 * MaxPixels, std::min(values[1], 1.0 * MaxPixels)));
                    surface.width = static_cast<int>(std::min(values[2], 1.0 * MaxPixels));
                    surface.height = static_cast<int>(std::min(values[3], 1.0 * MaxPixels));
                }
            }
            else if (word == "Border")
            {
                // Any value other than these three spellings leaves the border on.
                std::string value = readName();
                if (accept(";"))
                    surface.border = !(value == "off" || value == "false" || value == "0");
                else
                    skipStatement(std::string());
            }
            else
            {
                skipStatement(word);
            }
        }
    }

    void readLens(CameraEntry& camera)
    {
        while (!atEnd() && !accept("}"))
        {
            const std::string& word = next();
            double v[6];
            if (word == "Perspective")
            {
                // Both angles must lie strictly between 0 and 180 and the near plane before the
                // far one: "40 30 1 1000" is taken, "40 30 5 5" is not. A refused lens leaves an
                // earlier good one in place.
                if (readNumbers(4, v) && v[0] > 0 && v[0] < 180 && v[1] > 0 && v[1] < 180 && v[2] > 0 && v[3] > v[2])
                    setLens(camera, "Perspective", v, 4);
            }
            else if (word == "Ortho" || word == "Frustum")
            {
                std::string kind = word;
                bool good = readNumbers(6, v) && v[0] < v[1] && v[2] < v[3] && v[4] < v[5];
                // A Frustum needs a near plane in front of the eye, while an Ortho volume may
                // start at zero or behind it.
                if (good && (kind == "Ortho" || v[4] > 0))
                    setLens(camera, kind, v, 6);
            }
            else
            {
                skipStatement(word);
            }
        }
    }

    static void setLens(CameraEntry& camera, const std::string& kind, const double* values, int count)
    {
        camera.lensKind = kind;
        // Perspective fills only four of the six places; canonicalText writes the same four, so
        // whatever the last two hold does not matter.
        std::copy(values, values + count, camera.lens);
    }

    void readOffset(CameraEntry& camera)
    {
        while (!atEnd() && !accept("}"))
        {
            const std::string& word = next();
            if (word == "Shear")
                camera.hasShear = readNumbers(2, camera.shear);
            else
                skipStatement(word);
        }
    }

    /** Keeps the surface under a name no other surface has. */
    std::string addSurface(Surface surface)
    {
        std::string base = surface.name.empty() ? std::string("Surface") : surface.name;
        std::string name = base;
        // Counts up until the name is free: a second "Left" becomes "Left #2", a third "Left #3".
        // Cutting the base to 56 characters leaves room for the suffix within the 64 allowed.
        for (int i = 2; _reader.getSurfaceByName(name); ++i)
            name = base.substr(0, MaxNameLength - 8) + " #" + std::to_string(i);
        surface.name = name;
        _reader._surfaces.push_back(surface);
        return name;
    }

public:
    /** Cameras that named a top-level surface get its unique name; cameras
     *  without a usable surface get one of their own. */
    void resolveSurfaces()
    {
        for (CameraEntry& camera : _reader._cameras)
        {
            auto found = _named.find(camera.surfaceName);
            if (found != _named.end())
                camera.surfaceName = found->second;
            // Catches cameras that named no surface and those whose name matches none. The new
            // surface keeps the default values, so it has no rectangle. Adding it changes only the
            // surface list, not the camera list being walked.
            if (camera.surfaceName.empty() || !_reader.getSurfaceByName(camera.surfaceName))
            {
                Surface surface;
                surface.name = camera.name.empty() ? std::string("Window") : camera.name;
                camera.surfaceName = addSurface(surface);
            }
        }
    }

private:
    CameraConfigReader& _reader;
    std::vector<Token> _tokens;
    std::size_t _pos = 0;
    std::map<std::string, std::string> _named;
};

// The pointer leads into the surface list, so it must not be kept across another parse().
const CameraConfigReader::Surface* CameraConfigReader::getSurfaceByName(const std::string& name) const
{
    for (const Surface& surface : _surfaces)
        if (surface.name == name)
            return &surface;
    return nullptr;
}

const CameraConfigReader::Surface* CameraConfigReader::getSurfaceOf(const CameraEntry& camera) const
{
    return getSurfaceByName(camera.surfaceName);
}

bool CameraConfigReader::readFile(const std::string& fileName)
{
    std::ifstream file(fileName.c_str(), std::ios::in | std::ios::binary);
    if (!file)
        return false;
    std::string text(MaxFileSize, '\0');
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer makes read() fail, yet gcount() still tells how much arrived:
    // for a 300-byte file the text shrinks to 300 characters.
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())));
    return parse(text);
}

bool CameraConfigReader::parse(const std::string& text)
{
    // Results of an earlier parse are dropped first, even if the new text turns out to hold no
    // camera. A file that cannot be opened never gets here and leaves them as they were.
    _cameras.clear();
    _surfaces.clear();
    Parser parser(text.size() > MaxFileSize ? text.substr(0, MaxFileSize) : text, *this);
    parser.run();
    parser.resolveSurfaces();
    return !_cameras.empty();
}

std::string CameraConfigReader::canonicalText() const
{
    std::ostringstream out;
    // Surfaces are written before the cameras, which refer to them by their unique names.
    for (const Surface& surface : _surfaces)
    {
        out << "RenderSurface \"" << surface.name << "\"\n{\n"
            << "    Visual { SetSimple }\n"
            << "    Screen " << surface.screen << ";\n";
        if (surface.hasRectangle)
            out << "    WindowRectangle " << surface.x << " " << surface.y << " " << surface.width << " "
                << surface.height << ";\n";
        out << "    Border " << (surface.border ? "on" : "off") << ";\n}\n\n";
    }
    for (const CameraEntry& camera : _cameras)
    {
        out << "Camera \"" << camera.name << "\"\n{\n"
            << "    RenderSurface \"" << camera.surfaceName << "\";\n";
        if (!camera.lensKind.empty())
        {
            out << "    Lens { " << camera.lensKind;
            // The count has to match the one readLens asked for, four values for Perspective and
            // six for the other two kinds.
            int count = camera.lensKind == "Perspective" ? 4 : 6;
            for (int i = 0; i < count; ++i)
                out << " " << number(camera.lens[i]);
            out << "; }\n";
        }
        if (camera.hasShear)
            out << "    Offset { Shear " << number(camera.shear[0]) << " " << number(camera.shear[1]) << "; }\n";
        if (camera.hasClearColor)
        {
            out << "    ClearColor";
            for (double component : camera.clearColor)
                out << " " << number(component);
            out << ";\n";
        }
        out << "}\n\n";
    }
    return out.str();
}

} // namespace osgProducer
