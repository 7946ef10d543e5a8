// The model text formats of one level: ".obj" geometry and ".tex" texture assignment, their readers and writers,
// sub-model inclusion, the 3D Studio axis conversion, normal smoothing and sorting by texture.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/ModelText.h"
#include "engine/ModelTextMessages.h"
#include "engine/ShapeImage.h"
#include "host/DataPath.h"

namespace engine {

namespace modeltext {

namespace {

// Every message and termination of the text readers goes through ShapeImage's error context.
const platform::ErrorContext& errors() { return ShapeImage::errors; }

// Closes on every way out, terminations included (tests and the fuzzer turn them into exceptions).
struct FileCloser {
    // unique_ptr never calls its deleter for a null pointer, so a failed open never reaches
    // fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Whole lines whatever their length; a carriage return (files written on DOS) counts as a blank.
bool readLine(std::FILE* file, std::string& line)
{
    // Example: "v 1 2 3\r\n" gives "v 1 2 3 ".
    line.clear();
    int c = 0;
    while ((c = std::fgetc(file)) != EOF && c != '\n')
        line += static_cast<char>(c == '\r' ? ' ' : c);
    // Returns false only at end of file with nothing read, so a last line without a newline still
    // counts.
    return c != EOF || !line.empty();
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A cursor over one line. Missing numbers read as 0.
class Tokens {
public:
    // Keeps a pointer into the string, which must outlive the cursor and must not change.
    explicit Tokens(const std::string& line) : at_(line.c_str()) {}

    void skipBlanks()
    {
        while (isBlank(*at_))
            ++at_;
    }
    std::string word()
    {
        skipBlanks();
        const char* start = at_;
        while (*at_ != '\0' && !isBlank(*at_))
            ++at_;
        return {start, at_};
    }
    float number()
    {
        skipBlanks();
        char* end = nullptr;
        // A failed read leaves the cursor where it was, so every later number on the line also
        // reads 0.
        const float value = std::strtof(at_, &end);
        if (end == at_)
            return 0.0f;
        at_ = end;
        return value;
    }
    // A face number: separated by blanks or slashes.
    long integer()
    {
        // Example: on "1//4 2//5" the calls return 1, 4, 2 and 5.
        while (isBlank(*at_) || *at_ == '/')
            ++at_;
        char* end = nullptr;
        const long value = std::strtol(at_, &end, 10);
        if (end == at_)
            return 0;
        at_ = end;
        return value;
    }
    char peek()
    {
        skipBlanks();
        // Returns '\0' at the end of the line.
        return *at_;
    }

private:
    const char* at_;
};

// A face normal is computed once the file is read: forward references then find their vertices.
struct PendingNormal {
    // The index of the zero normal added for the face, which finish fills in.
    std::int32_t normal;
    // The face's three vertex indices, with the base already added.
    std::int32_t a;
    std::int32_t b;
    std::int32_t c;
};

struct ObjReader {
    LevelData& data;
    std::string fileName;
    // Added to every vertex number of the file, so a sub-model's 1-based numbers address its own
    // items: base 10 turns "f 1 2 3" into 10, 11 and 12.
    std::int32_t vertexBase;
    std::int32_t normalBase;
    std::vector<PendingNormal> pending;
    // Set by any comment line containing "3DS", wherever it stands in the file.
    bool studio = false;
    // Set by the first v, vn or f line; initBy refuses any "sub" line after that.
    bool geometry = false;

    void vertex(Tokens& tokens)
    {
        // The limit counts the whole level, including items from earlier sub-models.
        if (static_cast<int>(data.vertices.size()) >= kMaxVertices)
            errors().terminate("num of vertex exceeds in initBy()");
        const float x = tokens.number();
        const float y = tokens.number();
        const float z = tokens.number();
        data.vertices.emplace_back(x, y, z);
        geometry = true;
    }

    void normal(Tokens& tokens)
    {
        if (static_cast<int>(data.normals.size()) >= kMaxNormals)
            errors().terminate("num of vertex normal exceeds in initBy()");
        const float x = tokens.number();
        const float y = tokens.number();
        const float z = tokens.number();
        data.normals.emplace_back(x, y, z);
        geometry = true;
    }

    void face(Tokens& tokens, std::FILE* file)
    {
        if (data.planes() >= kMaxPlanes)
            errors().terminate("num of plane exceeds in initBy()");
        geometry = true;
        std::string continued;
        Tokens next("");
        Tokens* line = &tokens;
        // A backslash after "f" takes the numbers from the next line instead, and ignores the rest
        // of this line.
        if (tokens.peek() == '\\') {
            readLine(file, continued);
            next = Tokens(continued);
            line = &next;
        }
        std::int32_t v[3];
        std::int32_t n[3];
        v[0] = static_cast<std::int32_t>(line->integer()) - 1 + vertexBase;
        // In the "//" form each corner names its own normal. Otherwise the face gets one new
        // normal, shared by its three corners and zero until finish computes it.
        if (line->peek() == '/') {
            n[0] = static_cast<std::int32_t>(line->integer()) - 1 + normalBase;
            for (int k = 1; k < 3; ++k) {
                v[k] = static_cast<std::int32_t>(line->integer()) - 1 + vertexBase;
                n[k] = static_cast<std::int32_t>(line->integer()) - 1 + normalBase;
            }
        } else {
            v[1] = static_cast<std::int32_t>(line->integer()) - 1 + vertexBase;
            v[2] = static_cast<std::int32_t>(line->integer()) - 1 + vertexBase;
            // The added face normal counts against the normal limit just like a "vn" line.
            if (static_cast<int>(data.normals.size()) >= kMaxNormals)
                errors().terminate("num of vertex normal exceeds in initBy()");
            const auto added = static_cast<std::int32_t>(data.normals.size());
            data.normals.emplace_back(0.0f, 0.0f, 0.0f);
            pending.push_back({added, v[0], v[1], v[2]});
            n[0] = n[1] = n[2] = added;
        }
        // Each face adds three corners with uv (0, 0) and one texture id of -1, meaning
        // untextured.
        for (int k = 0; k < 3; ++k) {
            data.vertexIndex.push_back(v[k]);
            data.normalIndex.push_back(n[k]);
            data.uv.emplace_back(0.0f, 0.0f);
        }
        data.textureId.push_back(-1);
    }

    void comment(const std::string& line)
    {
        if (line.find("3DS") != std::string::npos)
            studio = true;
    }

    // Every face number must name a vertex and a normal of the level; checked once the file is read, so forward
    // references work. Then the face normals, from the vertices as read.
    void finish(int firstPlane)
    {
        const auto vertices = static_cast<std::int32_t>(data.vertices.size());
        const auto normals = static_cast<std::int32_t>(data.normals.size());
        // Starts at firstPlane, because faces already in the data were checked when they were
        // read.
        for (std::size_t c = static_cast<std::size_t>(firstPlane) * 3; c < data.vertexIndex.size(); ++c) {
            if (data.vertexIndex[c] < 0 || data.vertexIndex[c] >= vertices || data.normalIndex[c] < 0 ||
                data.normalIndex[c] >= normals)
                errors().terminate("invalid face number in %s in initBy()", fileName.c_str());
        }
        // Face normals come from the vertices before any 3D Studio conversion; the conversion then
        // turns them along with everything else.
        for (const PendingNormal& p : pending)
            data.normals[p.normal] = planeNormal(data.vertices[p.a], data.vertices[p.b], data.vertices[p.c]);
    }
};

// 3D Studio files are z-up with outward normals, the engine's point into the model (the lighting's convention):
// vertex (x, y, z) -> (x, z, -y); a normal turns the same way and is reversed, (x, y, z) -> (-x, -z, y).
void convertStudioAxes(LevelData& data, std::size_t firstVertex, std::size_t firstNormal)
{
    // Only items from firstVertex and firstNormal on change. Example: vertex (1, 2, 3) becomes (1,
    // 3, -2), and normal (1, 2, 3) becomes (-1, -3, 2).
    for (std::size_t i = firstVertex; i < data.vertices.size(); ++i) {
        const Vector3 v = data.vertices[i];
        data.vertices[i] = {v.x, v.z, -v.y};
    }
    for (std::size_t i = firstNormal; i < data.normals.size(); ++i) {
        const Vector3 n = data.normals[i];
        data.normals[i] = {-n.x, -n.z, n.y};
    }
}

File openObj(const std::string& fileName)
{
    File file(host::openDataFile(fileName.c_str(), "rt"));
    if (!file)
        errors().terminate("can't open file %s in initBy()", fileName.c_str());
    return file;
}

// The folder part of a model name, up to its last separator; both DOS and Linux separators count.
std::string folderOf(const std::string& name)
{
    // Example: "models/car" gives "models/", and a bare "car" gives an empty folder.
    const std::size_t last = name.find_last_of("\\/");
    return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

}  // namespace

bool fileExists(const std::string& name)
{
    // Any reason the file cannot be opened counts as the file being absent.
    std::FILE* file = host::openDataFile(name.c_str(), "rt");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

LevelData copyOut(const ShapeImage& level)
{
    LevelData data;
    data.vertices.assign(level.vertices, level.vertices + level.numVertices);
    data.normals.assign(level.normals, level.normals + level.numNormals);
    data.vertexIndex.assign(level.vertexIndex, level.vertexIndex + level.numIndices);
    data.normalIndex.assign(level.normalIndex, level.normalIndex + level.numIndices);
    // Texture ids are copied one per plane; the other index arrays are copied one per corner.
    data.textureId.assign(level.textureId, level.textureId + level.numPlanes());
    data.uv.assign(level.uv, level.uv + level.numIndices);
    return data;
}

void copyIn(ShapeImage& level, const LevelData& data)
{
    // Writes through the level's pool pointers without a bound, so they must have room for the
    // data's sizes.
    std::copy(data.vertices.begin(), data.vertices.end(), level.vertices);
    std::copy(data.normals.begin(), data.normals.end(), level.normals);
    std::copy(data.vertexIndex.begin(), data.vertexIndex.end(), level.vertexIndex);
    std::copy(data.normalIndex.begin(), data.normalIndex.end(), level.normalIndex);
    std::copy(data.textureId.begin(), data.textureId.end(), level.textureId);
    std::copy(data.uv.begin(), data.uv.end(), level.uv);
    level.numVertices = static_cast<std::int32_t>(data.vertices.size());
    level.numNormals = static_cast<std::int32_t>(data.normals.size());
    level.numIndices = static_cast<std::int32_t>(data.vertexIndex.size());
}

void addSubModel(LevelData& data, const std::string& name)
{
    const std::string fileName = name + ".obj";
    const File file = openObj(fileName);
    // The item counts before the read become the reader's bases, and they mark where the new
    // vertices, normals and faces start.
    const std::size_t firstVertex = data.vertices.size();
    const std::size_t firstNormal = data.normals.size();
    const int firstPlane = data.planes();
    ObjReader reader{data, fileName, static_cast<std::int32_t>(firstVertex), static_cast<std::int32_t>(firstNormal),
                     {}};
    std::string line;
    while (readLine(file.get(), line)) {
        Tokens tokens(line);
        const std::string first = tokens.word();
        if (first.starts_with("#"))
            reader.comment(line);
        else if (first == "v")
            reader.vertex(tokens);
        else if (first == "vn")
            reader.normal(tokens);
        else if (first == "f")
            reader.face(tokens, file.get());
    }
    // The order matters: the check and the face normals need the vertices as read, the conversion
    // then turns both, and the texture file applies only to the new planes.
    reader.finish(firstPlane);
    if (reader.studio)
        convertStudioAxes(data, firstVertex, firstNormal);
    if (fileExists(name + ".tex"))
        readTextureInfo(data, name, firstPlane, "addTextureInfoBy");
}

void readTextureInfo(LevelData& data, const std::string& name, int first, const char* method)
{
    const std::string fileName = name + ".tex";
    File file(host::openDataFile(fileName.c_str(), "rt"));
    if (!file)
        errors().terminate("can't open file %s in loadTextureInfoBy()", fileName.c_str());
    // The file must hold exactly one "f" line for each plane from first on; all other lines are
    // skipped.
    const int planes = data.planes() - first;
    int lines = 0;
    bool tooMany = false;
    std::string line;
    while (readLine(file.get(), line)) {
        Tokens tokens(line);
        if (tokens.word() != "f")
            continue;
        // The first extra line stops the read, so any surplus is reported as planes + 1: with 4
        // planes, 7 lines report 5 vs. 4.
        if (lines == planes) {
            tooMany = true;
            ++lines;
            break;
        }
        const int plane = first + lines;
        const auto id = static_cast<std::int32_t>(tokens.integer());
        // A negative id marks the plane untextured and leaves its uv unchanged; only ids from 0 on
        // are checked.
        if (id >= 0 && !isValidTextureId(id))
            errors().terminate("invalid texture id %d in %s in %s()", id, fileName.c_str(), method);
        data.textureId[plane] = id;
        if (id >= 0) {
            for (int k = 0; k < 3; ++k) {
                const float u = tokens.number();
                const float v = tokens.number();
                data.uv[3 * plane + k] = {u, v};
            }
        }
        ++lines;
    }
    // The file is closed before it is renamed below.
    file.reset();
    if (!tooMany && lines == planes)
        return;

    // After the report every such plane is untextured, so the new file holds one "f" line with id
    // -1 per plane, whatever the old file held.
    errors().message("mismatch in num of plane(%d vs. %d) in %s()", lines, planes, method);
    errors().report(kTextureMismatchReport, name.c_str());
    // Only the planes this file describes are reset and rewritten; the artist's file is kept beside the new one.
    for (int p = first; p < data.planes(); ++p)
        data.textureId[p] = -1;
    // The old file is renamed to "<name>.tex.bak".
    const std::string backup = host::resolveDataPath((fileName + ".bak").c_str());
    std::rename(host::resolveDataPath(fileName.c_str()).c_str(), backup.c_str());
    writeTextureInfo(data, name, first);
}

void writeTextureInfo(const LevelData& data, const std::string& name, int first)
{
    const std::string fileName = name + ".tex";
    // "wt" truncates any existing file; each plane from first on gets one line.
    const File file(host::openDataFile(fileName.c_str(), "wt"));
    if (!file)
        errors().terminate("can't open file %s in saveTextureInfoBy()", fileName.c_str());
    for (int p = first; p < data.planes(); ++p) {
        if (data.textureId[p] < 0) {
            std::fprintf(file.get(), "f\t-1\n");
            continue;
        }
        const Vector2* uv = &data.uv[3 * static_cast<std::size_t>(p)];
        // The fields are tab-separated: the id, then u and v of the three corners, in the order
        // readTextureInfo reads them back.
        std::fprintf(file.get(), "f\t%d\t%f\t%f\t%f\t%f\t%f\t%f\n", data.textureId[p], uv[0].x, uv[0].y, uv[1].x, uv[1].y,
                     uv[2].x, uv[2].y);
    }
}

}  // namespace modeltext

using modeltext::LevelData;

void ShapeImage::initBy(const char* name, const ShapeImageViews& views)
{
    // valid and the views are set before reading; the counts stay 0 until copyIn.
    valid = 1;
    vertices = views.vertices;
    normals = views.normals;
    vertexIndex = views.vertexIndex;
    normalIndex = views.normalIndex;
    textureId = views.textureId;
    uv = views.uv;
    numVertices = 0;
    numNormals = 0;
    numIndices = 0;

    const std::string fileName = std::string(name) + ".obj";
    const modeltext::File file = modeltext::openObj(fileName);
    // Everything is gathered in data and written to the pools only at the end, by copyIn.
    LevelData data;
    modeltext::ObjReader reader{data, fileName, 0, 0, {}};
    bool subModel = false;
    std::string line;
    while (modeltext::readLine(file.get(), line)) {
        modeltext::Tokens tokens(line);
        const std::string first = tokens.word();
        if (first.starts_with("#")) {
            reader.comment(line);
        } else if (first == "v") {
            reader.vertex(tokens);
        } else if (first == "vn") {
            reader.normal(tokens);
        } else if (first == "f") {
            reader.face(tokens, file.get());
        } else if (first == "sub") {
            // Sub-models must come before any v, vn or f line, because this file's numbers count
            // the sub-models' items first; a late "sub" is reported and skipped.
            if (reader.geometry) {
                errors.message("can't load object info %s in loadTextureInfoBy()", fileName.c_str());
                errors.report(modeltext::kSubAfterGeometryReport);
                continue;
            }
            // The sub-model's numbers count from its own first vertex and normal; this file's own numbers count over
            // the whole level, the sub-models' items first.
            modeltext::addSubModel(data, modeltext::folderOf(name) + tokens.word());
            subModel = true;
        }
    }
    // Checks every face of the level, the sub-models' faces included, against the final counts.
    reader.finish(0);
    if (reader.studio)
        modeltext::convertStudioAxes(data, 0, 0);
    // The pool views must have room for everything read.
    modeltext::copyIn(*this, data);

    // With sub-models, the ".tex" file is rewritten from the assignments they brought. Otherwise
    // an existing file is read over all planes, and a missing one is created with every plane
    // untextured.
    if (subModel)
        saveTextureInfoBy(name);
    else if (modeltext::fileExists(std::string(name) + ".tex"))
        loadTextureInfoBy(name);
    else
        saveTextureInfoBy(name);
}

void ShapeImage::addBy(const char* name)
{
    if (valid == 0) {
        errors.message("%s is added to void base image in addBy() - ignored!", name);
        return;
    }
    // Grows in place: the appended items go right after this level's items, over whatever the
    // pools hold there.
    LevelData data = modeltext::copyOut(*this);
    modeltext::addSubModel(data, name);
    modeltext::copyIn(*this, data);
}

void ShapeImage::loadTextureInfoBy(const char* name)
{
    LevelData data = modeltext::copyOut(*this);
    modeltext::readTextureInfo(data, name, 0, "loadTextureInfoBy");
    modeltext::copyIn(*this, data);
}

void ShapeImage::addTextureInfoBy(const char* name, int firstPlane)
{
    LevelData data = modeltext::copyOut(*this);
    // firstPlane may equal the plane count; the file must then have no "f" lines.
    if (firstPlane < 0 || firstPlane > data.planes())
        errors.terminate("invalid first plane %d in addTextureInfoBy()", firstPlane);
    modeltext::readTextureInfo(data, name, firstPlane, "addTextureInfoBy");
    modeltext::copyIn(*this, data);
}

void ShapeImage::saveTextureInfoBy(const char* name) const
{
    // Writes every plane from 0 out of a copy, so the level itself is not changed.
    modeltext::writeTextureInfo(modeltext::copyOut(*this), name, 0);
}

void ShapeImage::saveBy(const char* fileName) const
{
    const modeltext::File handle(host::openDataFile(fileName, "wt"));
    std::FILE* file = handle.get();
    if (!file)
        errors.terminate("can't open file %s in saveBy()", fileName);
    std::fprintf(file, "# shape file\n\n");
    for (std::int32_t i = 0; i < numVertices; ++i)
        std::fprintf(file, "v %f %f %f\n", vertices[i].x, vertices[i].y, vertices[i].z);
    std::fprintf(file, "\n");
    for (std::int32_t i = 0; i < numNormals; ++i)
        std::fprintf(file, "vn %f %f %f\n", normals[i].x, normals[i].y, normals[i].z);
    std::fprintf(file, "\n");
    for (std::int32_t p = 0; p < numPlanes(); ++p) {
        const std::int32_t* v = vertexIndex + 3 * p;
        const std::int32_t* n = normalIndex + 3 * p;
        // Numbers are written 1-based in the "v//n" form the reader takes per corner: vertex 0
        // with normal 2 becomes "1//3". A textured plane adds " t//id" and its three corners'
        // "u//v" on the same line.
        std::fprintf(file, "f %d//%d %d//%d %d//%d", v[0] + 1, n[0] + 1, v[1] + 1, n[1] + 1, v[2] + 1, n[2] + 1);
        if (textureId[p] < 0) {
            std::fprintf(file, "\n");
            continue;
        }
        const Vector2* t = uv + 3 * p;
        std::fprintf(file, " t//%d %f//%f %f//%f %f//%f\n", textureId[p], t[0].x, t[0].y, t[1].x, t[1].y, t[2].x,
                     t[2].y);
    }
}

// Corners that share a vertex get the average of their normals (not renormalised). A visited flag per corner stands
// for marking by negation, which could not mark vertex 0.
void ShapeImage::smoothNormals()
{
    // The work is quadratic: each unvisited corner scans every corner for the same vertex index.
    // The group always holds c itself, so count is at least 1. Example: three corners of one
    // vertex with normals (0, 0, 1), (0, 0, 1) and (1, 0, 0) all get (1/3, 0, 2/3).
    std::vector<bool> visited(static_cast<std::size_t>(numIndices), false);
    std::vector<std::int32_t> group;
    for (std::int32_t c = 0; c < numIndices; ++c) {
        if (visited[c])
            continue;
        group.clear();
        for (std::int32_t k = 0; k < numIndices; ++k)
            if (vertexIndex[k] == vertexIndex[c])
                group.push_back(k);
        Vector3 sum{0.0f, 0.0f, 0.0f};
        for (const std::int32_t k : group) {
            const Vector3& n = normals[normalIndex[k]];
            sum = {sum.x + n.x, sum.y + n.y, sum.z + n.z};
        }
        const auto count = static_cast<float>(group.size());
        const Vector3 average{sum.x / count, sum.y / count, sum.z / count};
        for (const std::int32_t k : group) {
            normals[normalIndex[k]] = average;
            // Every corner of the group is marked, so each vertex is averaged only once.
            visited[k] = true;
        }
    }
}

// Selection sort by texture id modulo 10000 (C remainder: untextured planes keep negative keys and come first),
// taking the first smallest key; each plane moves with its corners' numbers and coordinates.
void ShapeImage::sortPlanesByTexture()
{
    for (std::int32_t i = 0; i < numPlanes(); ++i) {
        std::int32_t smallest = i;
        // Example: ids -1, 5 and 10003 have keys -1, 5 and 3, so the order becomes -1, 10003, 5.
        for (std::int32_t p = i + 1; p < numPlanes(); ++p)
            if (textureId[p] % kPlanarTextureBase < textureId[smallest] % kPlanarTextureBase)
                smallest = p;
        if (smallest == i)
            continue;
        // The vertex numbers, normal numbers and uv of the three corners move with the id; the
        // vertices and normals themselves stay in place.
        std::swap(textureId[i], textureId[smallest]);
        for (int k = 0; k < 3; ++k) {
            std::swap(vertexIndex[3 * i + k], vertexIndex[3 * smallest + k]);
            std::swap(normalIndex[3 * i + k], normalIndex[3 * smallest + k]);
            std::swap(uv[3 * i + k], uv[3 * smallest + k]);
        }
    }
}

}  // namespace engine
