/*
 * Checks a texture's bytes and decoded pixels against a table of digests recorded per file name,
 * and hands back the table line to record when a file is new or changed. recordedDecodeFault
 * digests the file bytes and the decoded pixels with the ptxtest helpers, looks the name up in
 * kRecorded, and compares the file digest before the pixel digest, so a changed file is reported
 * as changed rather than as a decode fault. recordLine writes entries in exactly the layout of
 * kRecorded, so a printed line can be pasted into the table as it stands.
 */
#include "tests/tools/RecordedTextures.h"

#include <cstdio>
#include <iterator>

#include "tests/engine/PtxTestImages.h"

namespace tools {

namespace {

// One recorded file: the name matched against the file name passed in, the digest of its coded
// bytes, and the digest of the pixels those bytes decoded to.
struct RecordedDecode {
    const char* name;
    std::uint64_t file;
    std::uint64_t pixels;
};

// Searched in order and left at the first entry whose name matches, so a repeated name would leave
// its later entries unread; each line has the shape recordLine prints.
constexpr RecordedDecode kRecorded[] = {
    {"Panel.raw", 0xC6D9E91916F3DB9Bu, 0x38F2193CA3DE03E9u},
    {"Tex00.raw", 0xB1F0BFA2475BA5C0u, 0x3DC3D2A8D1D5D85Eu},
    {"Tex01.raw", 0xFA9AE3789ED0C7F2u, 0xC3212F82C9BC0005u},
    {"Tex02.raw", 0x9615DA5B1A54C241u, 0x74DF28A0E12FE481u},
    {"Tex03.raw", 0x9C563B9C8A95D663u, 0xE9C761BB13DD4285u},
    {"Tex04.raw", 0xCFEF7AABB6D06E2Cu, 0x44F9892B648216B1u},
    {"Tex05.raw", 0xA56B0A33DE97CB1Du, 0x96F7863D689DE1EFu},
    {"Tex06.raw", 0x4C58BE62A3ABC09Fu, 0x22016657ADCEFF1Cu},
    {"Tex07.raw", 0xAD6311CF8E4EC8EBu, 0xA7F55D02B87F3D11u},
    {"Tex08.raw", 0xE8ED2A0847612F88u, 0x125F4D492C5F7A20u},
    {"Tex09.raw", 0x64D41FA85AB8C156u, 0xCD26BF96AF14B105u},
    {"Tex10.raw", 0x74DEE07169CBB5DCu, 0x54349074089F6C5Bu},
    {"Tex11.raw", 0xDA641F68F07610DDu, 0x49B1104BEFFF39EAu},
    {"Tex12.raw", 0x38FF57B64064F0C4u, 0xEE6DA4D94DAB9B1Au},
    {"Tex13.raw", 0x037A750E6E3C0A87u, 0x4E0C9767DB7F2B05u},
    {"Tex14.raw", 0xCE2000C21FCDE94Au, 0x599F20DCBF7BA652u},
    {"Tex15.raw", 0x4BE12A6A8306057Bu, 0xCF819DA5C4549343u},
    {"Tex16.raw", 0x99EC2C8F997F76BAu, 0x3706B5DF72CCD30Au},
    {"Tex17.raw", 0x5D16959EFD23654Eu, 0x61F06A8628589C02u},
    {"Tex18.raw", 0x0BE307B3A64E0230u, 0x0A198820A4F091F7u},
    {"Tex19.raw", 0xBC635C64B23AA067u, 0x0C256241A1C3C472u},
    {"Tex20.raw", 0x5909ADB691DF106Fu, 0x74944A5ED05EAE06u},
    {"Tex21.raw", 0xA7F7D41756F6BF31u, 0x3D0D933161A9C516u},
    {"Tex22.raw", 0x7935EAF90E5EE746u, 0xBF7B5A0BE9EE6DC7u},
    {"Tex23.raw", 0x490A756D6FECC9D6u, 0xF021D0C85C4FB139u},
    {"Tex24.raw", 0x1151B3BF63F1D275u, 0x11242C45BE9ADF39u},
    {"Tex25.raw", 0x5FDC2E25AE31A7F9u, 0xFAC5B556BB2503DCu},
    {"Tex26.raw", 0x9AF38FD443CB2230u, 0x01B645A4533C9A24u},
    {"Tex27.raw", 0x1DAA203512CD2040u, 0x0D59005A7F150093u},
    {"Tex28.raw", 0x231A68A91DD9466Du, 0x773F9EC0EFB5391Fu},
    {"Tex29.raw", 0x65851E2C922D9C88u, 0x3AB19A6D8307987Cu},
    {"Tex30.raw", 0xA37D4BD25EC77193u, 0x1A9B99C5A6ACF321u},
    {"Tex31.raw", 0xBF1FD5D0A57CCF3Eu, 0x072EA5CE263AE884u},
    {"Tex32.raw", 0xC0C28A8EE27A10B6u, 0x9F4B852FBB790054u},
    {"Tex33.raw", 0x4BFE00AE49AE6D7Cu, 0x62B656FA4F671CF0u},
    {"Tex34.raw", 0x130C756044E3C90Cu, 0x261D1B8E3DD4B9A8u},
    {"Tex35.raw", 0x31DB1456C57167BAu, 0xFCD4E8B365C94A99u},
    {"Tex36.raw", 0xB48E70EC73ED3CA2u, 0x96759BAFEC3259A4u},
    {"Tex37.raw", 0xC781F29FF3DCD0AFu, 0xC83ED6E83A98DA6Fu},
    {"Tex38.raw", 0xE5B2F7066C2A7FC0u, 0x9C39C2BEFEF82176u},
    {"Tex39.raw", 0xB4353752222E75F3u, 0x0308FA90F7981964u},
    {"Tex40.raw", 0x5C62ED807CFC546Fu, 0xC9B2E70F1F77879Cu},
    {"Tex41.raw", 0xB3B2B8D9E4731871u, 0x4FB6000602D4CD75u},
    {"Tex42.raw", 0x8BDDF780809A8AFFu, 0xD400B2D522BAE3D3u},
    {"Tex43.raw", 0xBB803A67E9249894u, 0xF1BD078D9CBB433Fu},
    {"Tex44.raw", 0xCAE9C59BECAF31EFu, 0xE16240E6E6C56AE8u},
    {"Tex45.raw", 0x595F1005BCE83805u, 0x97104A45E038E52Bu},
    {"Tex46.raw", 0x0D16E4D05B40EAF4u, 0x3278E43B26724714u},
    {"Tex47.raw", 0xD6F1D916C198727Bu, 0xD786D87B6C7F0D0Du},
    {"Tex48.raw", 0xA6732373DB2EDB13u, 0x4AC96614977F3DCEu},
    {"Tex49.raw", 0x18EB25D0DB9D5B38u, 0xB990DAA1A33ADB57u},
    {"Tex50.raw", 0x9107B648D64B5405u, 0x3518E66FC42AF473u},
    {"Tex51.raw", 0xF4DC6B0F0AF1D76Au, 0x1A6B51283ECA496Bu},
    {"Tex52.raw", 0x376D3407DD0CD074u, 0x469F30494B22A3E3u},
    {"Tex53.raw", 0x526CC2ED17C6EBA8u, 0x58D43B22B7FBE8F6u},
    {"Tex54.raw", 0x2CD6BF643EDF969Eu, 0x1E5FA4A967AA529Bu},
    {"Tex55.raw", 0x17B76C46E9D968BAu, 0xA7C4CB10ED4753F9u},
    {"Tex56.raw", 0x54BFDC956B8DBE21u, 0x407B695E9AB1F5D5u},
    {"Tex57.raw", 0x54BFDC956B8DBE21u, 0x407B695E9AB1F5D5u},
    {"Tex58.raw", 0x69911F9D3BBBA938u, 0x18ED4B156BD4BFD9u},
    {"Tex59.raw", 0xA8CA5C9A8B3694CAu, 0x64161D86D35BF65Bu},
    {"Tex61.raw", 0x888F03D8AFADE35Bu, 0xF495AFFB3F3D2602u},
    {"Tex62.raw", 0x7AB40D174FBF57BCu, 0x32D607817B4DA2B0u},
    {"Tex63.raw", 0x4B278E7E4B57031Eu, 0x457A13656F0BD4B9u},
    {"Tex64.raw", 0x34591B64EDE4E0ABu, 0xA77CB590A564851Fu},
    {"Tex65.raw", 0xB328D5356EC0F4C6u, 0x95A861E15CE62D02u},
    {"Tex66.raw", 0x01B8F815EC9D642Fu, 0xC4C8E1860556283Fu},
    {"Tex67.raw", 0xCD7EC9E41BA9137Du, 0x86F71DDF25AC753Cu},
    {"Tex68.raw", 0xCD7EC9E41BA9137Du, 0x86F71DDF25AC753Cu},
    {"Tex69.raw", 0xA83B7703A936BB9Eu, 0xF79DA24B45704FD1u},
    {"Tex70.raw", 0xE07D4BB054376F0Du, 0x7FF85C4104B47722u},
};

// Formats one table entry with both digests as sixteen upper-case hex digits. With a
// nine-character name such as Tex00.raw the line is 6 + 9 + 3 + 19 + 2 + 19 + 2 = 60 characters;
// the fixed parts take 51, so snprintf keeps names of up to 44 characters whole and cuts longer
// ones short.
std::string recordLine(const std::string& name, std::uint64_t file, std::uint64_t pixels)
{
    char line[96];
    // The casts match %llX, which expects unsigned long long, a type std::uint64_t need not be.
    std::snprintf(line, sizeof line, "    {\"%s\", 0x%016llXu, 0x%016llXu},", name.c_str(),
                  static_cast<unsigned long long>(file), static_cast<unsigned long long>(pixels));
    return line;
}

}  // namespace

// Counted from the table at compile time, so adding an entry changes it with no other edit.
std::size_t recordedTextureCount() { return std::size(kRecorded); }

std::string recordedDecodeFault(const std::string& fileName, std::span<const std::uint8_t> file,
                                std::span<const std::uint8_t> pixels, const engine::PtxImageInfo& info)
{
    // Both digests are taken before the search because each fault that prints a record line needs
    // both.
    const std::uint64_t coded = ptxtest::digest(file);
    const std::uint64_t decoded = ptxtest::decodedDigest(pixels, info);
    for (const RecordedDecode& entry : kRecorded) {
        if (fileName != entry.name)
            continue;
        // A changed file gets the line to replace its entry; its pixels are not compared, since
        // the recorded pixel digest belongs to the old bytes.
        if (entry.file != coded)
            return "changed since its decode was recorded; record:\n" + recordLine(fileName, coded, decoded);
        // An empty string means the file matched on both digests.
        return entry.pixels == decoded ? "" : "decodes to other pixels than recorded";
    }
    // Reached only when no entry carries this name.
    return "not recorded; record:\n" + recordLine(fileName, coded, decoded);
}

}  // namespace tools
