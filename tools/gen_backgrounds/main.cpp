// gen_backgrounds: the YUY2 background pictures of the plasma, curlicue and scroller parts.
// Each is rendered supersampled in floating point and converted with chroma shared per
// pixel pair and dithered luma and chroma, so gradients show neither steps nor colour
// fringes. The previews show what the display makes of the YUY2 data.
#include "backgrounds.h"

namespace {
constexpr int kW = 360, kH = 288;
}

int main(int argc, char** argv) {
    if (!ParseArgs(argc, argv, 0, "")) return 2;
    const struct {
        const char* name;
        const char* preview;
        Image (*render)(int, int);
    } pictures[] = {{"BMP_YUV_AMIGA", "bkg_amiga.png", RenderAmiga},
                    {"BMP_CURLIFRACT_BKG", "bkg_curlifract.png", RenderNightStage},
                    {"BMP_YUV_POTATO", "bkg_potato.png", RenderPotatoes}};
    Source src = BeginSource("gen_backgrounds", "pictures.h");
    for (const auto& pic : pictures) {
        std::vector<uint8_t> yuy2 = ToYuy2(pic.render(kW, kH));
        AddBytes(src, "const unsigned char " + std::string(pic.name) + "[360 * 288 * 2]", yuy2);
        if (!WritePng(std::string(argv[2]) + "/" + pic.preview, FromYuy2(yuy2, kW, kH))) return 1;
    }
    return SaveSource(src, argv[1]) ? 0 : 1;
}
