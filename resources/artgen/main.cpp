// Paints the program's own pictures: the pad artwork and masks, the icon, the
// placeholder and black pictures (into the resources folder), the default
// logo and still (into the graphics folder) and the icon for the desktop's
// menus (into an icon theme folder, as hicolor/<size>x<size>/apps/corvane.png).
//
//   corvane_artgen <resources folder> <graphics folder> <icon theme folder>

#include "ArtFiles.h"
#include "Backdrops.h"
#include "IconArtwork.h"
#include "PadArtwork.h"
#include "Placeholders.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

struct PadFiles {
    artgen::PadGeometry geometry;
    const char* fill;
    const char* mask;
};

bool writeArtwork(const QDir& resources)
{
    using namespace artgen;
    const PadFiles pads[] = {
        {smallPad4x3(), "Corvane Pad Fill (SD).pct", "Corvane Pad Mask (SD).pct"},
        {smallPad16x9(), "Corvane Pad Fill.pct", "Corvane Pad Mask.pct"},
        {largePad4x3(), "Corvane Pad Big Fill.pct", "Corvane Pad Big Mask.pct"},
        {largePad16x9(), "Corvane Pad Big Fill HD.pct", "Corvane Pad Big Mask HD.pct"},
    };
    bool ok = true;
    for (const PadFiles& pad : pads) {
        const Artwork art = paintPad(pad.geometry);
        ok &= writeBmp(art.fill, resources.filePath(pad.fill));
        ok &= writeBmp(art.mask, resources.filePath(pad.mask));
    }
    const Artwork icon = paintIcon();
    ok &= writeBmp(icon.fill, resources.filePath("Corvane Icon Fill.pct"));
    ok &= writeBmp(icon.mask, resources.filePath("Corvane Icon Mask.pct"));
    ok &= writeBmp(paintNoPreview(), resources.filePath("NoPreview.pct"));
    ok &= writeBmp(paintBlack(), resources.filePath("Black.pct"));
    return ok;
}

bool writeBackdrops(const QDir& graphics)
{
    using namespace artgen;
    bool ok = writeJpeg(paintLogo(), graphics.filePath("logo.jpg"));
    ok &= writeJpeg(paintStill(), graphics.filePath("still.jpg"));
    return ok;
}

// The sizes menus and launchers ask for most, all made from the 128-pixel icon.
bool writeThemeIcons(const QDir& theme)
{
    const artgen::Artwork icon = artgen::paintIcon();
    bool ok = true;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        ok &= theme.mkpath(folder) &&
              artgen::writePng(artgen::themeIcon(icon, size), theme.filePath(folder + "/corvane.png"));
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: corvane_artgen <resources folder> <graphics folder> <icon theme folder>\n");
        return 2;
    }
    const QString resourcesPath = QString::fromLocal8Bit(argv[1]);
    const QString graphicsPath = QString::fromLocal8Bit(argv[2]);
    const QString themePath = QString::fromLocal8Bit(argv[3]);

    // Text needs a GUI application for its fonts; nothing is ever shown, and a
    // build must not depend on a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);

    const QDir resources(resourcesPath);
    const QDir graphics(graphicsPath);
    const QDir theme(themePath);
    if (!resources.mkpath(".") || !graphics.mkpath(".") || !theme.mkpath(".")) {
        std::fprintf(stderr, "corvane_artgen: cannot create the output folders\n");
        return 1;
    }
    bool ok = writeArtwork(resources);
    ok &= writeBackdrops(graphics);
    ok &= writeThemeIcons(theme);
    return ok ? 0 : 1;
}
