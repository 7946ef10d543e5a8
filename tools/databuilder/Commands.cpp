/*
 * Dispatches the databuilder's compile and dump commands by kind name. Courses, demos, the matrix,
 * shapes, trigonom, actors and textures have their own branches in compileCommand and dumpFile.
 * Every other name is looked up in a table that pairs a source compiler with a dumper. Compiled
 * output goes through writeIfChanged. The textures branch draws, encodes and writes every picture
 * and can add PNG previews and a contact sheet. The actors branch compiles the actor sources,
 * walks them with the courses' spawns, and writes the result only once the walk and the read-back
 * pass.
 */
#include "tools/databuilder/Commands.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "tools/databuilder/ActorFile.h"
#include "tools/databuilder/ActorSource.h"
#include "tools/databuilder/ActorWalk.h"
#include "tools/databuilder/Art.h"
#include "tools/databuilder/CourseSource.h"
#include "tools/databuilder/EngineFiles.h"
#include "tools/databuilder/GameFiles.h"
#include "tools/databuilder/Output.h"
#include "tools/databuilder/PictureFiles.h"
#include "tools/databuilder/ShapeFiles.h"
#include "tools/databuilder/SimpleFiles.h"
#include "tools/databuilder/SourceText.h"

namespace tools {

namespace {

// A table kind: compile turns a source text into the output file's bytes, and dump turns those
// bytes back into text.
struct Kind {
    const char* name;
    std::function<std::string(const SourceText&)> compile;
    std::function<std::string(const std::string&)> dump;
};

const Kind kKinds[] = {
    {"audio-config", compileAudioConfig, [](const std::string& bytes) { return bytes; }},
    {"pitch-table", compilePitchTable, dumpPitchTable},
    {"staff-roll", compileStaffRoll, dumpStaffRoll},
    {"ranking", compileRanking, dumpRanking},
};

const Kind& findKind(const std::string& name)
{
    for (const Kind& kind : kKinds)
        if (name == kind.name)
            return kind;
    // An unknown name fails with a list of every kind, from the table and the separate branches.
    throw std::runtime_error("unknown kind '" + name + "' (" + kindList() + ")");
}

}  // namespace

std::string kindList()
{
    std::string list;
    // The table's names joined with commas, followed by the kinds handled in their own branches
    // and their dump notes.
    for (const Kind& kind : kKinds)
        list += (list.empty() ? "" : ", ") + std::string(kind.name);
    return list + ", trigonom, textures (no dump: --preview <folder> writes PNGs), actors, demos (dump: demo), matrix, course, shapes (dump: models beside the file)";
}

namespace {

// All pictures at half size on one sheet, over a grey checkerboard so alpha shows.
void writeContactSheet(const std::string& path, const std::vector<Picture>& pictures)
{
    // Half-size thumbnails in nine columns with the rows rounded up: 72 pictures give 8 rows and a
    // 1152 × 1024 sheet.
    constexpr int kThumb = 128, kColumns = 9;
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    const int width = kColumns * kThumb, height = rows * kThumb;
    // Every byte starts at 255, so unused cells stay white, and the alpha byte, never written
    // below, stays opaque.
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int ox = static_cast<int>(i % kColumns) * kThumb, oy = static_cast<int>(i / kColumns) * kThumb;
        for (int y = 0; y < kThumb; ++y)
            for (int x = 0; x < kThumb; ++x) {
                // Each thumbnail texel takes every second texel of the 256-texel picture, without
                // averaging.
                const Rgba& p = pictures[i].image.at(2 * x, 2 * y);
                // Checker squares 8 thumbnail texels wide alternate between two greys, and the
                // picture is blended over them by its clamped alpha.
                const float back = ((x / 8 + y / 8) % 2) ? 0.45f : 0.6f;
                const float a = clamp01(p.a);
                std::uint8_t* out = &sheet[(static_cast<std::size_t>(oy + y) * width + ox + x) * 4];
                out[0] = static_cast<std::uint8_t>(255 * clamp01(p.r * a + back * (1 - a)));
                out[1] = static_cast<std::uint8_t>(255 * clamp01(p.g * a + back * (1 - a)));
                out[2] = static_cast<std::uint8_t>(255 * clamp01(p.b * a + back * (1 - a)));
            }
    }
    writePng(path, sheet, width, height);
}

// textures <Stages.txt> <output folder> --glyphs <Glyphs.txt> [--preview <png folder>]
void compileTextures(const std::string& stagesPath, const std::string& outputFolder, int extraCount, char** extra)
{
    std::string glyphsPath;
    std::string previewFolder;
    // Options come in pairs; an unknown option throws.
    for (int i = 0; i + 1 < extraCount; i += 2) {
        const std::string option = extra[i];
        if (option == "--glyphs")
            glyphsPath = extra[i + 1];
        else if (option == "--preview")
            previewFolder = extra[i + 1];
        else
            throw std::runtime_error("unknown option " + option);
    }
    // An odd count, whose last word the loop never read, is refused here as well.
    if (glyphsPath.empty() || extraCount % 2 != 0)
        throw std::runtime_error("textures needs --glyphs <file>");
    const StagePalettes palettes = compileStagePalettes(SourceText::load(stagesPath));
    const Glyphs glyphs = Glyphs::compile(SourceText::load(glyphsPath));
    std::vector<Picture> pictures;
    // The HUD panel comes first, then the texture files in textureFileNumbers order; the listing
    // follows the same order.
    pictures.push_back({"Panel.raw", drawPanel(glyphs)});
    for (int n : textureFileNumbers())
        pictures.push_back({textureFileName(n), drawTexture(n, palettes, glyphs)});
    std::vector<Picture> decoded;
    std::string listing = "# file, PTX quality, bytes\n";
    for (const Picture& picture : pictures) {
        const EncodedPicture encoded = encodePicture(picture);
        // Each listing line gives the DOS name, the quality encodePicture chose and the encoded
        // size.
        listing += picture.dosName + " " + std::to_string(encoded.quality) + " " + std::to_string(encoded.file.size()) + "\n";
        writeIfChanged(outputPath(outputFolder, picture.dosName),
                       std::string_view(reinterpret_cast<const char*>(encoded.file.data()), encoded.file.size()));
        if (!previewFolder.empty()) {
            // The preview takes the last component of the DOS name with its four-character
            // extension replaced: "Texture\Tex05.raw" gives Tex05.png.
            std::string name = picture.dosName.substr(picture.dosName.find_last_of('\\') + 1);
            name = name.substr(0, name.size() - 4) + ".png";
            std::filesystem::create_directories(previewFolder);
            // The PNGs and the contact sheet show the pixels encodePicture returns, not the drawn
            // image.
            writePng(previewFolder + "/" + name, encoded.pixels, kImageSize, kImageSize);
            decoded.push_back({picture.dosName, imageFromBytes(encoded.pixels)});
        }
    }
    // The contact sheet and listing are written only with --preview.
    if (!previewFolder.empty()) {
        writeContactSheet(previewFolder + "/contact.png", decoded);
        writeIfChanged(previewFolder + "/textures.txt", listing);
    }
}

// The stage index is the number in the source's name, "Course<1..8>.txt", less one.
int courseIndexOf(const std::string& source)
{
    const std::string name = std::filesystem::path(source).filename().string();
    // Checks the length of 11, the "Course" prefix and the digit: "Course3.txt" gives 2.
    if (name.size() != 11 || name.compare(0, 6, "Course") != 0 || name[6] < '1' || name[6] > '8')
        throw std::runtime_error("a course source is named Course<1..8>.txt");
    return name[6] - '1';
}

}  // namespace

void compileCommand(const std::string& kind, const std::string& source, const std::string& output, int extraCount,
                    char** extra)
{
    // Each kind with its own branch returns from it; any name left over must be a table kind.
    if (kind == "course") {
        if (extraCount != 0)
            throw std::runtime_error("'course' takes no options");
        const CourseSource course = compileCourse(SourceText::load(source), courseIndexOf(source));
        writeCourseFile(course, output);
        return;
    }
    if (kind == "demos" || kind == "matrix") {
        if (extraCount != 0)
            throw std::runtime_error("'" + kind + "' takes no options");
        if (kind == "demos")
            compileDemos(SourceText::load(source), output);
        else
            compileMatrix(SourceText::load(source), output);
        return;
    }
    if (kind == "shapes") {
        compileShapes(SourceText::load(source), output);
        return;
    }
    if (kind == "trigonom") {
        if (extraCount != 0)
            throw std::runtime_error("'trigonom' takes no options");
        compileTrigonom(SourceText::load(source), output);
        return;
    }
    if (kind == "actors") {
        // actors <first source> <Actor.dat> [more sources] [--courses <Course1> .. <Course8>]: compiled, checked,
        // walked with the courses' spawns and written with the game's records.
        std::vector<SourceText> sources {SourceText::load(source)};
        int i = 0;
        // Every extra word before --courses is one more actor source; without --courses, all of
        // them are sources and no spawns are made.
        for (; i < extraCount && std::string(extra[i]) != "--courses"; ++i)
            sources.push_back(SourceText::load(extra[i]));
        std::vector<WalkSpawn> spawns;
        for (int j = i + 1; j < extraCount; ++j) {
            // Each course name yields its stage index, and all of that course's spawns share the
            // compiled course.
            const int k = courseIndexOf(extra[j]);
            const SourceText text = SourceText::load(extra[j]);
            const auto course = std::make_shared<const CourseSource>(compileCourse(text, k));
            const std::vector<std::pair<int, int>> sideViews = sideViewSteps(*course);
            for (const SpawnSource& s : course->spawns)
                spawns.push_back({text.path(), s.line, s.actorType, s.pattern, s.position[0],
                                  s.position[1] - course->pathHeightAt(s.step), s.yaw, s.step, sideViews, course, k});
        }
        const ActorSet set = compileActors(sources);
        // The walk runs before anything is written, so a failed check leaves the output as it was.
        walkPatterns(set, spawns);
        const std::string bytes = writeActorFile(set);
        // The bytes are read back with readActorFile before the write, so anything it throws stops
        // the write.
        readActorFile(bytes);
        writeIfChanged(output, bytes);
        return;
    }
    if (kind == "textures") {
        compileTextures(source, output, extraCount, extra);
        return;
    }
    const Kind& entry = findKind(kind);
    if (extraCount != 0)
        throw std::runtime_error("'" + kind + "' takes no options");
    writeIfChanged(output, entry.compile(SourceText::load(source)));
}

std::string dumpFile(const std::string& kind, const std::string& file, const std::string& into)
{
    // An output folder is accepted only for shapes.
    if (!into.empty() && kind != "shapes")
        throw std::runtime_error("only the shapes dump writes files");
    if (kind == "trigonom")
        return dumpTrigonom(readFileBytes(file));
    if (kind == "course")
        return dumpCourseFile(file);
    if (kind == "matrix")
        return dumpMatrix(file);
    if (kind == "shapes")
        return dumpShapes(readFileBytes(file),
                          into.empty() ? std::filesystem::path(file).filename().string() + ".models" : into);
    if (kind == "actors")
        return dumpActorFile(readFileBytes(file));
    if (kind == "demo") {
        // The recording's course and variant are the last two characters of its name (".cv").
        const std::size_t n = file.size();
        // "run.52" gives course 5 and variant 2; only courses 0..7 and variants 0..2 are accepted.
        if (n < 3 || file[n - 3] != '.' || file[n - 2] < '0' || file[n - 2] > '7' || file[n - 1] < '0' ||
            file[n - 1] > '2')
            throw std::runtime_error("a recording's name ends in .<course><variant>");
        return dumpDemo(readFileBytes(file), file[n - 2] - '0', file[n - 1] - '0');
    }
    // Any other kind must be in the table; otherwise findKind throws.
    return findKind(kind).dump(readFileBytes(file));
}

}  // namespace tools
