// The model text formats: ".obj" and ".tex" reading and writing, sub-models, reports and limits, and the whole-shape
// operations of the model-building path. Every case runs in a scratch data folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ModelTextMessages.h"
#include "engine/Shape.h"
#include "engine/ShapeImage.h"
#include "host/ConsoleKeyReader.h"
#include "host/Exit.h"
#include "tests/engine/PtxTestImages.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::ShapeImage;
using engine::Vector3;

// Pools as large as the Stage's.
struct Pools {
    // ShapeImage writes into these pools through the raw pointers from views(); the pools keep
    // ownership and must outlive every image loaded from them.
    std::unique_ptr<Vector3[]> vertices = std::make_unique<Vector3[]>(engine::kVertexPoolSize);
    std::unique_ptr<Vector3[]> normals = std::make_unique<Vector3[]>(engine::kNormalPoolSize);
    std::unique_ptr<std::int32_t[]> vertexIndex = std::make_unique<std::int32_t[]>(engine::kCornerPoolSize);
    std::unique_ptr<std::int32_t[]> normalIndex = std::make_unique<std::int32_t[]>(engine::kCornerPoolSize);
    std::unique_ptr<std::int32_t[]> textureId = std::make_unique<std::int32_t[]>(engine::kTextureIdPoolSize);
    std::unique_ptr<engine::Vector2[]> uv = std::make_unique<engine::Vector2[]>(engine::kCornerPoolSize);

    engine::ShapeImageViews views() const
    {
        return {vertices.get(), normals.get(), vertexIndex.get(), normalIndex.get(), textureId.get(), uv.get()};
    }
};

class ModelText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reports ask "(O)k / (C)ancel"; answering 'o' lets loading go on, while
        // CancelledReportEndsTheProgram switches to 'c'.
        host::setConsoleKeyReader([] { return 'o'; });
    }
    void TearDown() override { host::setConsoleKeyReader(nullptr); }

    // Runs `step`, returning the exit code (0 when it returned) and the standard output.
    template <typename Step>
    int run(Step step, std::string& output)
    {
        testing::internal::CaptureStdout();
        int code = 0;
        // A call to the host's exit arrives here as host::ExitCalled, so the test keeps running
        // and can check the code and what was printed.
        try {
            step();
        } catch (const host::ExitCalled& exit) {
            code = exit.code;
        }
        output = testing::internal::GetCapturedStdout();
        return code;
    }

    ShapeImage load(const char* name)
    {
        ShapeImage level{};
        // The name has no extension: initBy reads name.obj and name.tex, as the "absent.obj"
        // message below shows.
        level.initBy(name, pools_.views());
        return level;
    }

    testsupport::ScratchFolder folder_;
    testsupport::ExitTrap exitTrap_;
    Pools pools_;
};

void expectVector(const Vector3& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

const char* const kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

TEST_F(ModelText, FaceFormsGiveCornerNumbers)
{
    const struct {
        const char* name;
        std::string obj;
        std::vector<std::int32_t> vertexIndex;
        std::vector<std::int32_t> normalIndex;
        int normals;
    } cases[] = {
        {"vertex and normal numbers", std::string(kTriangle) + "vn 0 0 1\nvn 0 1 0\nvn 1 0 0\nf 3//1 1//2 2//3\n",
         {2, 0, 1}, {0, 1, 2}, 3},
        {"vertex numbers only", std::string(kTriangle) + "vn 5 5 5\nf 1 2 3\n", {0, 1, 2}, {1, 1, 1}, 2},
        {"corners on the next line", std::string(kTriangle) + "f \\\n1 2 3\n", {0, 1, 2}, {0, 0, 0}, 1},
        {"continued, with normals", std::string(kTriangle) + "vn 0 0 1\nf\t\\\n1//1 2//1 3//1\n", {0, 1, 2},
         {0, 0, 0}, 1},
        {"a quad is cut to its first triangle", std::string(kTriangle) + "v 1 1 0\nf 1 2 3 4\n", {0, 1, 2},
         {0, 0, 0}, 1},
        {"DOS line ends", "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n", {0, 1, 2}, {0, 0, 0}, 1},
        {"other lines ignored", std::string(kTriangle) + "o thing\ng group\nusemtl x\nf 1 2 3\n", {0, 1, 2}, {0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.write("m.obj", c.obj);
        const ShapeImage level = load("m");
        ASSERT_EQ(level.numIndices, 3);
        EXPECT_EQ(level.valid, 1);
        EXPECT_EQ(std::vector<std::int32_t>(level.vertexIndex, level.vertexIndex + 3), c.vertexIndex);
        EXPECT_EQ(std::vector<std::int32_t>(level.normalIndex, level.normalIndex + 3), c.normalIndex);
        EXPECT_EQ(level.numNormals, c.normals);
        // Without a .tex file every plane is untextured, -1.
        EXPECT_EQ(level.textureId[0], -1);
    }
}

TEST_F(ModelText, ComputedFaceNormalIsThePlaneNormal)
{
    folder_.write("m.obj", std::string(kTriangle) + "f 1 2 3\n");
    const ShapeImage level = load("m");
    // The face normal is computed from the three vertices as they sit in the pool.
    const Vector3 expected = engine::planeNormal(pools_.vertices[0], pools_.vertices[1], pools_.vertices[2]);
    expectVector(level.normals[0], expected.x, expected.y, expected.z);
}

TEST_F(ModelText, StudioFilesAreTurnedToTheEngineAxes)
{
    folder_.write("m.obj", "# exported by 3DS\nv 1 2 3\nv 0 0 0\nv 0 0 1\nvn 1 2 3\nf 1//1 2//1 3//1\n");
    const ShapeImage level = load("m");
    // A comment naming 3DS switches axes: vertex (x, y, z) becomes (x, z, -y), so (1, 2, 3)
    // becomes (1, 3, -2).
    expectVector(level.vertices[0], 1, 3, -2);
    // Normals are turned the same way and then negated: (1, 2, 3) becomes (-1, -3, 2).
    expectVector(level.normals[0], -1, -3, 2);
}

TEST_F(ModelText, MissingTextureFileIsCreatedUntextured)
{
    folder_.write("m.obj", std::string(kTriangle) + "f 1 2 3\nf 3 2 1\n");
    load("m");
    // A missing .tex is written with one untextured line per plane, in plane order.
    EXPECT_EQ(folder_.read("m.tex"), "f\t-1\nf\t-1\n");
}

TEST_F(ModelText, TextureFileGivesIdsAndCoordinates)
{
    folder_.write("m.obj", std::string(kTriangle) + "f 1 2 3\nf 3 2 1\n");
    // Each line gives a texture id and a u, v pair per corner; uv is indexed plane * 3 + corner,
    // so uv[2] is corner 2 of plane 0, (0.5, 0.6). Comment lines are skipped and spaces work as
    // separators.
    folder_.write("m.tex", "# texture\nf\t4\t0.1\t0.2\t0.3\t0.4\t0.5\t0.6\nf -1\n");
    const ShapeImage level = load("m");
    EXPECT_EQ(level.textureId[0], 4);
    EXPECT_EQ(level.textureId[1], -1);
    EXPECT_FLOAT_EQ(level.uv[2].x, 0.5f);
    EXPECT_FLOAT_EQ(level.uv[2].y, 0.6f);
}

TEST_F(ModelText, MismatchedTextureFileIsReportedResetAndRewritten)
{
    const std::string original = "f\t4\t0.1\t0.2\t0.3\t0.4\t0.5\t0.6\n";
    folder_.write("m.obj", std::string(kTriangle) + "f 1 2 3\nf 3 2 1\n");
    folder_.write("m.tex", original);
    std::string output;
    ShapeImage level{};
    // A one-line .tex for two planes is reported; the 'o' answer lets loading finish with exit
    // code 0.
    ASSERT_EQ(run([&] { level = load("m"); }, output), 0);
    const std::vector<std::uint8_t> korean = ptxtest::hexBytes(
        "BFC0BAEAC1A7C6AEC0C720B8F0BEE7B0FA20C5D8BDBAC3C4C1A4BAB8286D29C0C720B3BBBFEBC0CC20B4D9B8A8B4CFB4D92E20C5D8BDBA"
        "C3C4C1A4BAB8B8A620B9ABBDC3C7CFB0ED20B0E8BCD3C7CFB0DABDC0B4CFB4D92E");
    EXPECT_EQ(output, "Error in struct ShapeImage - Message\n\tmismatch in num of plane(1 vs. 2) in loadTextureInfoBy()\n"
                      "Error in struct ShapeImage - Report\n\t" +
                          std::string(korean.begin(), korean.end()) + "\n(O)k / (C)ancel\n");
    // After a mismatch every plane is untextured, the file is rewritten to match the planes, and
    // the old file is kept as m.tex.bak.
    EXPECT_EQ(level.textureId[0], -1);
    EXPECT_EQ(level.textureId[1], -1);
    EXPECT_EQ(folder_.read("m.tex"), "f\t-1\nf\t-1\n");
    EXPECT_EQ(folder_.read("m.tex.bak"), original);
}

TEST_F(ModelText, TextureFileWithALineTooManyIsAMismatch)
{
    folder_.write("m.obj", std::string(kTriangle) + "f 1 2 3\n");
    // Two lines for one plane is a mismatch too, reported as "2 vs. 1".
    folder_.write("m.tex", "f 1 0 0 0 0 0 0\nf 2 0 0 0 0 0 0\n");
    std::string output;
    ShapeImage level{};
    ASSERT_EQ(run([&] { level = load("m"); }, output), 0);
    EXPECT_NE(output.find("mismatch in num of plane(2 vs. 1) in loadTextureInfoBy()"), std::string::npos);
    EXPECT_EQ(level.textureId[0], -1);
}

TEST_F(ModelText, CancelledReportEndsTheProgram)
{
    host::setConsoleKeyReader([] { return 'c'; });
    folder_.write("m.obj", std::string(kTriangle) + "f 1 2 3\n");
    // The empty .tex leads to a report, and answering 'c' ends with code 255.
    folder_.write("m.tex", "");
    std::string output;
    EXPECT_EQ(run([&] { load("m"); }, output), 255);
}

TEST_F(ModelText, FatalFaultsEndWithTheirMessages)
{
    std::string manyVertices;
    // One vertex more than kMaxVertices; the plane loop likewise writes kMaxPlanes + 1 faces.
    for (int i = 0; i <= engine::modeltext::kMaxVertices; ++i)
        manyVertices += "v 0 0 0\n";
    std::string manyPlanes = kTriangle;
    for (int i = 0; i <= engine::modeltext::kMaxPlanes; ++i)
        manyPlanes += "f 1//1 2//1 3//1\n";
    std::string manyFaceNormals = kTriangle;
    // kMaxNormals given normals fill the normal pool, so the face's computed normal has nowhere to
    // go.
    for (int i = 0; i < engine::modeltext::kMaxNormals; ++i)
        manyFaceNormals += "vn 0 1 0\n";
    manyFaceNormals += "f 1 2 3\n";
    const struct {
        const char* name;
        std::string obj;
        const char* text;
    } cases[] = {
        {"10,001 vertices", manyVertices, "num of vertex exceeds in initBy()"},
        {"10,001 planes", manyPlanes, "num of plane exceeds in initBy()"},
        {"a face normal beyond the pool", manyFaceNormals, "num of vertex normal exceeds in initBy()"},
        {"vertex number 0", std::string(kTriangle) + "f 0 1 2\n", "invalid face number in m.obj in initBy()"},
        {"vertex number past the end", std::string(kTriangle) + "f 1 2 4\n", "invalid face number in m.obj in initBy()"},
        {"negative normal number", std::string(kTriangle) + "vn 0 1 0\nf 1//-1 2//1 3//1\n",
         "invalid face number in m.obj in initBy()"},
        {"normal number past the end", std::string(kTriangle) + "vn 0 1 0\nf 1//1 2//2 3//1\n",
         "invalid face number in m.obj in initBy()"},
        {"continued face at the end of the file", std::string(kTriangle) + "f \\\n",
         "invalid face number in m.obj in initBy()"},
        {"texture id past the slots", "", "invalid texture id 25 in m.tex in loadTextureInfoBy()"},
    };
    // Each fatal fault exits with 255 and writes the same text to standard output and ERROR.TXT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty obj in the table selects the texture case: a valid triangle face with id 25 in
        // its .tex; every other case gets a valid untextured .tex.
        folder_.write("m.obj", c.obj.empty() ? std::string(kTriangle) + "f 1 2 3\n" : c.obj);
        folder_.write("m.tex", c.obj.empty() ? "f 25 0 0 0 0 0 0\n" : "f -1\n");
        std::string output;
        EXPECT_EQ(run([&] { load("m"); }, output), 255);
        EXPECT_EQ(output, std::string("Error in struct ShapeImage - Termination\n\t") + c.text + "\n");
        EXPECT_EQ(folder_.read("ERROR.TXT"), std::string("Error in struct ShapeImage - Termination\n\t") + c.text + "\n");
    }
    std::string output;
    // A missing .obj is fatal as well.
    EXPECT_EQ(run([&] { load("absent"); }, output), 255);
    EXPECT_EQ(output, "Error in struct ShapeImage - Termination\n\tcan't open file absent.obj in initBy()\n");
}

TEST_F(ModelText, ForwardFaceReferencesAreAllowed)
{
    // A face may use vertex numbers defined further down; its normal still comes from the three
    // vertices.
    folder_.write("m.obj", "f 1 2 3\nv 0 0 0\nv 1 0 0\nv 0 1 0\n");
    const ShapeImage level = load("m");
    const Vector3 expected = engine::planeNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    expectVector(level.normals[0], expected.x, expected.y, expected.z);
}

TEST_F(ModelText, SavedLevelReadsBackTheSame)
{
    folder_.write("m.obj", "v 0.5 -1.25 3\nv 1 0 0\nv 0 1 0\nv 2 2 2\nvn 0 0 1\nf 1 2 3\nf 4//1 2//1 1//1\n");
    folder_.write("m.tex", "f 3 0.25 0.5 0.75 1 0 0.125\nf -1\n");
    const ShapeImage first = load("m");
    first.saveBy("copy.obj");
    const std::string saved = folder_.read("copy.obj");
    // The saved file starts with a header line and vertices written with six decimals.
    EXPECT_EQ(saved.rfind("# shape file\n\nv 0.500000 -1.250000 3.000000\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("\n\nvn 0.000000 0.000000 1.000000\n"), std::string::npos) << saved;
    // The first face's computed normal follows the given one, so it is saved as normal 2; its
    // texture id and three u, v pairs follow the corners as "t//3" and u//v pairs.
    EXPECT_NE(saved.find("f 1//2 2//2 3//2 t//3 0.250000//0.500000 0.750000//1.000000 0.000000//0.125000\n"),
              std::string::npos)
        << saved;
    // The untextured second face is saved with no texture part.
    EXPECT_NE(saved.find("f 4//1 2//1 1//1\n"), std::string::npos) << saved;

    // saveTextureInfoBy adds ".tex" to the name it is given.
    first.saveTextureInfoBy("copy");
    EXPECT_EQ(folder_.read("copy.tex"), "f\t3\t0.250000\t0.500000\t0.750000\t1.000000\t0.000000\t0.125000\nf\t-1\n");

    // Separate pools for the copy, so reading it back cannot overwrite the first image's data.
    Pools other;
    ShapeImage second{};
    second.initBy("copy", other.views());
    ASSERT_EQ(second.numIndices, first.numIndices);
    ASSERT_EQ(second.numVertices, first.numVertices);
    ASSERT_EQ(second.numNormals, first.numNormals);
    for (int c = 0; c < first.numIndices; ++c) {
        EXPECT_EQ(second.vertexIndex[c], first.vertexIndex[c]);
        EXPECT_EQ(second.normalIndex[c], first.normalIndex[c]);
        EXPECT_NEAR(second.uv[c].x, first.uv[c].x, 1e-6f);
    }
    for (int i = 0; i < first.numVertices; ++i)
        EXPECT_NEAR(second.vertices[i].x, first.vertices[i].x, 1e-6f);
    for (int i = 0; i < first.numNormals; ++i)
        EXPECT_NEAR(second.normals[i].z, first.normals[i].z, 1e-6f);
    EXPECT_EQ(second.textureId[0], 3);
}

TEST_F(ModelText, SortByTextureSlotMovesEachPlaneWhole)
{
    std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n";
    obj += "f 1 2 3\nf 2 3 4\nf 3 4 1\nf 4 1 2\n";
    folder_.write("m.obj", obj);
    // Planes are given ids 10003, -1, 2 and 3, and the uv data marks each plane by its last v
    // value.
    folder_.write("m.tex", "f 10003 0 0 0 0 0 3\nf -1\nf 2 0 0 0 0 0 2\nf 3 0 0 0 0 0 33\n");
    ShapeImage level = load("m");
    level.sortPlanesByTexture();
    // Untextured planes come first, and 10003 is placed before id 3; setDefaultTextureBy(3, ...)
    // in the last test shows 10003 is the id it gives for slot 3.
    EXPECT_EQ(std::vector<std::int32_t>(level.textureId, level.textureId + 4),
              (std::vector<std::int32_t>{-1, 2, 10003, 3}));
    EXPECT_EQ(std::vector<std::int32_t>(level.vertexIndex, level.vertexIndex + 12),
              (std::vector<std::int32_t>{1, 2, 3, 2, 3, 0, 0, 1, 2, 3, 0, 1}));
    // uv[8] is corner 2 of the new plane 2, the old plane 0, whose last v was 3; uv[5] belongs to
    // the old plane 2, whose last v was 2.
    EXPECT_FLOAT_EQ(level.uv[8].y, 3.0f);
    EXPECT_FLOAT_EQ(level.uv[5].y, 2.0f);
}

TEST_F(ModelText, SmoothingAveragesTheNormalsOfSharedVertices)
{
    // Two triangles sharing vertices 0 and 1, each corner with a normal of its own.
    folder_.write("m.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 -1 0\n"
                           "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 1 0\nvn 0 1 0\nvn 0 1 0\n"
                           "f 1//1 2//2 3//3\nf 2//4 1//5 4//6\n");
    ShapeImage level = load("m");
    level.smoothNormals();
    // Vertex 0's corners use normals 0 (0, 0, 1) and 4 (0, 1, 0); both become their plain average
    // (0, 0.5, 0.5), which is not rescaled to unit length.
    expectVector(level.normals[0], 0, 0.5f, 0.5f);
    expectVector(level.normals[4], 0, 0.5f, 0.5f);
    expectVector(level.normals[1], 0, 0.5f, 0.5f);
    expectVector(level.normals[3], 0, 0.5f, 0.5f);
    // Vertices 2 and 3 each belong to one corner only, so their normals stay as given.
    expectVector(level.normals[2], 0, 0, 1);
    expectVector(level.normals[5], 0, 1, 0);
}

TEST_F(ModelText, SubModelsAreIncludedFromTheModelsFolder)
{
    folder_.write("parts/wheel.obj", std::string(kTriangle) + "f 1 2 3\n");
    folder_.write("parts/wheel.tex", "f 6 0 0 1 0 0 1\n");
    folder_.write("parts/car.obj", "# car\nsub wheel\nsub wheel\nv 5 5 5\nv 6 5 5\nv 5 6 5\nf 7 8 9\n");
    // A backslash path names the parts folder, and the "sub" models are looked up in that same
    // folder.
    const ShapeImage level = load("parts\\car");
    // Each sub-model's vertices come before the model's own: two wheels take 0-5, so the car's own
    // vertices 7 8 9 become 6 7 8.
    EXPECT_EQ(level.numVertices, 9);
    EXPECT_EQ(level.numIndices, 9);
    EXPECT_EQ(std::vector<std::int32_t>(level.vertexIndex, level.vertexIndex + 9),
              (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(std::vector<std::int32_t>(level.textureId, level.textureId + 3), (std::vector<std::int32_t>{6, 6, -1}));
    // The missing car.tex is written with each wheel plane's texture followed by the car's
    // untextured plane.
    EXPECT_EQ(folder_.read("parts/car.tex"),
              "f\t6\t0.000000\t0.000000\t1.000000\t0.000000\t0.000000\t1.000000\n"
              "f\t6\t0.000000\t0.000000\t1.000000\t0.000000\t0.000000\t1.000000\nf\t-1\n");
}

TEST_F(ModelText, SubModelAfterGeometryIsReportedAndIgnored)
{
    folder_.write("wheel.obj", std::string(kTriangle) + "f 1 2 3\n");
    folder_.write("car.obj", std::string(kTriangle) + "sub wheel\nf 1 2 3\n");
    std::string output;
    ShapeImage level{};
    ASSERT_EQ(run([&] { level = load("car"); }, output), 0);
    // The "sub" line after geometry is ignored, so only the car's three vertices remain.
    EXPECT_EQ(level.numVertices, 3);
    const std::vector<std::uint8_t> korean = ptxtest::hexBytes(
        "C0CFB9DDBFC0BAEAC1A7C6AEC1A4BAB8BFCD20BCADBAEABFC0BAEAC1A7C6AEC1A4BAB8B0A120C7D1206F626AC6C4C0CFBFA120C0D6C0BB"
        "20BCF620BEF8BDC0B4CFB4D92E20BCADBAEABFC0BAEAC1A7C6AEC1A4BAB8B8A620B9ABBDC3C7CFB0ED20BACEBAD0C0FBC0CE20C1A4BA"
        "B8B8B8C0B8B7CE20BFC0BAEAC1A7C6AEB8A620B1B8BCBAC7CFB0DABDC0B4CFB4D92E");
    EXPECT_EQ(output, "Error in struct ShapeImage - Message\n\tcan't load object info car.obj in loadTextureInfoBy()\n"
                      "Error in struct ShapeImage - Report\n\t" +
                          std::string(korean.begin(), korean.end()) + "\n(O)k / (C)ancel\n");
}

TEST_F(ModelText, AddedSubModelWithAShortTextureFileResetsOnlyItsOwnPlanes)
{
    folder_.write("body.obj", std::string(kTriangle) + "f 1 2 3\n");
    folder_.write("body.tex", "f 2 0 0 0 0 0 0\n");
    folder_.write("fin.obj", std::string(kTriangle) + "f 1 2 3\nf 3 2 1\n");
    folder_.write("fin.tex", "f 4 0 0 0 0 0 0\n");
    ShapeImage level = load("body");
    std::string output;
    ASSERT_EQ(run([&] { level.addBy("fin"); }, output), 0);
    EXPECT_NE(output.find("mismatch in num of plane(1 vs. 2) in addTextureInfoBy()"), std::string::npos);
    // body's one plane keeps id 2, and only fin's two planes are reset to -1, because fin.tex
    // gives one line for two planes.
    EXPECT_EQ(std::vector<std::int32_t>(level.textureId, level.textureId + 3), (std::vector<std::int32_t>{2, -1, -1}));
    EXPECT_EQ(folder_.read("fin.tex"), "f\t-1\nf\t-1\n");
    // fin's vertex numbers are moved past body's three vertices: 0 1 2 becomes 3 4 5.
    EXPECT_EQ(std::vector<std::int32_t>(level.vertexIndex + 3, level.vertexIndex + 9),
              (std::vector<std::int32_t>{3, 4, 5, 5, 4, 3}));
}

TEST_F(ModelText, AddingToAnEmptyLevelIsIgnored)
{
    folder_.write("fin.obj", std::string(kTriangle) + "f 1 2 3\n");
    ShapeImage level{};
    // A cleared level has no planes, and addBy refuses to add to it, printing the message below.
    level.clear();
    std::string output;
    ASSERT_EQ(run([&] { level.addBy("fin"); }, output), 0);
    EXPECT_EQ(output, "Error in struct ShapeImage - Message\n\tfin is added to void base image in addBy() - ignored!\n");
    EXPECT_EQ(level.numIndices, 0);
}

class ShapeModelText : public ModelText {
protected:
    engine::Shape& build(const char* name)
    {
        shape_ = std::make_unique<engine::Shape>();
        // initBy loads the levels "name-0", "name-1" and so on from files into the shared pools.
        shape_->initBy(7, name, pools_.views());
        return *shape_;
    }

    std::unique_ptr<engine::Shape> shape_;
};

TEST_F(ShapeModelText, AddingSubModelsNeverWritesIntoTheNextLevel)
{
    folder_.write("ship-0.obj", std::string(kTriangle) + "f 1 2 3\n");
    folder_.write("ship-1.obj", "v 9 9 9\nv 8 9 9\nv 9 8 9\nf 3 2 1\n");
    folder_.write("gun-0.obj", "v 0 0 4\nv 1 0 4\nv 0 1 4\nf 1 2 3\n");
    engine::Shape& shape = build("ship");
    ASSERT_EQ(shape.level[1].valid, 1);
    // There is no ship-2.obj, so level 2 is not valid.
    EXPECT_EQ(shape.level[2].valid, 0);
    // The gun is added to level 0, which grows from three vertices to six.
    shape.addBy("gun");

    const engine::ShapeImage& first = shape.level[0];
    const engine::ShapeImage& second = shape.level[1];
    EXPECT_EQ(first.numVertices, 6);
    EXPECT_EQ(first.numIndices, 6);
    expectVector(first.vertices[3], 0, 0, 4);
    EXPECT_EQ(second.numVertices, 3);
    // The second level's data is moved behind the grown first level, so adding never overwrites
    // it.
    EXPECT_EQ(second.vertices, first.vertices + 6) << "the second level moved behind the grown first";
    expectVector(second.vertices[0], 9, 9, 9);
    EXPECT_EQ(std::vector<std::int32_t>(second.vertexIndex, second.vertexIndex + 3),
              (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_EQ(shape.totalVertices, 9);
    EXPECT_EQ(shape.totalIndices, 9);
    // The invalid level 2 again shows the second level's three vertices after the move.
    EXPECT_EQ(shape.level[2].numVertices, 3) << "the empty level shares the second again";
}

TEST_F(ShapeModelText, TranslateScaleAndDefaultTexture)
{
    folder_.write("box-0.obj", "v 1 2 3\nv 2 2 3\nv 1 3 3\nf 1 2 3\nf 3 2 1\n");
    folder_.write("box-0.tex", "f 5 0 0 0 0 0 0\nf -1\n");
    engine::Shape& shape = build("box");
    const float radius = shape.radius;
    const engine::Vector3 center = *shape.center();
    shape.translateBy(1, 0, 0);
    expectVector(shape.level[0].vertices[0], 2, 2, 3);
    expectVector(*shape.center(), center.x + 1, center.y, center.z);
    // Translation moves the vertices and the center but leaves the radius as it was.
    EXPECT_EQ(shape.radius, radius);

    shape.scaleBy(2, 1, -1);
    // Scaling by (2, 1, -1) takes the moved vertex (2, 2, 3) to (4, 2, -3).
    expectVector(shape.level[0].vertices[0], 4, 2, -3);

    shape.setDefaultTextureBy(3, 0.25f, 0.75f);
    // Only the untextured plane changes: id 3 becomes 10003 and every corner of it gets (0.25,
    // 0.75); plane 0 keeps id 5.
    EXPECT_EQ(shape.level[0].textureId[0], 5);
    EXPECT_EQ(shape.level[0].textureId[1], 10003);
    EXPECT_FLOAT_EQ(shape.level[0].uv[4].x, 0.25f);
    EXPECT_FLOAT_EQ(shape.level[0].uv[5].y, 0.75f);

    // The texture file is written per level, as box-0.tex.
    shape.saveTextureInfoBy("box");
    EXPECT_EQ(folder_.read("box-0.tex"),
              "f\t5\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\n"
              "f\t10003\t0.250000\t0.750000\t0.250000\t0.750000\t0.250000\t0.750000\n");
}

}  // namespace
