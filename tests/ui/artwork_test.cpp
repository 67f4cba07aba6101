// The artwork: what Qt reads from the files our generator writes is exactly what it drew, and
// the window carries the icon in every size and the tree picture.

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <string>
#include <vector>

#include "drawings.h"
#include "ui/Form1.h"
#include "window.h"
#include "writers.h"

namespace pelko::testing {
namespace {

QImage Decode(const artgen::Bytes& bytes, const char* format) {
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), format);
    return image;
}

// Differences between a decoded image and the canvas it was written from.
int Mismatches(const QImage& decoded, const artgen::Canvas& drawn) {
    if (decoded.size() != QSize(drawn.width(), drawn.height())) {
        return -1;
    }
    int mismatches = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const int index = drawn.at(x, y);
            const QColor got = decoded.pixelColor(x, y);
            if (index == drawn.transparent) {
                mismatches += got.alpha() == 0 ? 0 : 1;
                continue;
            }
            const artgen::Rgb want = drawn.palette()[static_cast<std::size_t>(index)];
            mismatches += got == QColor(want.red, want.green, want.blue) ? 0 : 1;
        }
    }
    return mismatches;
}

TEST(Artwork, QtReadsBackExactlyWhatWasDrawn) {
    const artgen::Canvas tree = artgen::DrawTree();
    EXPECT_EQ(Mismatches(Decode(artgen::WriteGif(tree), "GIF"), tree), 0);

    std::vector<artgen::Canvas> icons;
    std::vector<const artgen::Canvas*> inIco;
    for (const int size : artgen::kIconSizes) {
        icons.push_back(artgen::DrawIcon(size));
    }
    for (const artgen::Canvas& icon : icons) {
        SCOPED_TRACE(icon.width());
        EXPECT_EQ(Mismatches(Decode(artgen::WritePng(icon), "PNG"), icon), 0);
        inIco.push_back(&icon);
    }
    // One icon file with every size; 256 is written as 0 in its directory.
    const artgen::Bytes ico = artgen::WriteIco(inIco);
    QByteArray data(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ICO");
    EXPECT_EQ(reader.imageCount(), static_cast<int>(icons.size()));
    for (const artgen::Canvas& icon : icons) {
        SCOPED_TRACE(icon.width());
        EXPECT_EQ(Mismatches(reader.read(), icon), 0);
        reader.jumpToNextImage();
    }
}

// The About dialog's picture, and pictures whose rows need padding (three bytes a pixel, rows of
// a multiple of four bytes) and whose colours come from colour() as drawn.
TEST(Artwork, QtReadsBackEveryBmpAsDrawn) {
    std::vector<artgen::Canvas> pictures{artgen::DrawPalms()};
    for (const int width : {1, 2, 3, 5}) {
        artgen::Canvas picture(width, 3, {});
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                picture.set(x, y,
                            picture.colour({static_cast<std::uint8_t>(40 * x + 1),
                                            static_cast<std::uint8_t>(90 * y + 2), 200}));
            }
        }
        pictures.push_back(picture);
    }
    for (const artgen::Canvas& picture : pictures) {
        SCOPED_TRACE(picture.width());
        EXPECT_EQ(Mismatches(Decode(artgen::WriteBmp(picture), "BMP"), picture), 0);
    }
}

TEST(Artwork, IconHasSixteenColoursInEachSize) {
    for (const int size : artgen::kIconSizes) {
        SCOPED_TRACE(size);
        const artgen::Canvas icon = artgen::DrawIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_LE(icon.palette().size(), 16u);
        QSet<int> used;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                used.insert(icon.at(x, y));
            }
        }
        EXPECT_GT(used.size(), 4) << "an icon of " << size << " should show a picture";
    }
}

TEST(Artwork, WindowCarriesIconAndTree) {
    Form1 form;
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    for (const int size : artgen::kIconSizes) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
    const auto& picture = Control<QLabel>(form, QStringLiteral("Picture1"));
    EXPECT_EQ(picture.pixmap().size(), QSize(160, 120));
}

}  // namespace
}  // namespace pelko::testing
