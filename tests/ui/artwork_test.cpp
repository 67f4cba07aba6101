// The artwork: what Qt reads from the files our generator writes is exactly what it drew, and
// the window carries the icon in both sizes and the tree picture.

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <string>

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
    const artgen::Canvas icon32 = artgen::DrawIcon(32);
    const artgen::Canvas icon16 = artgen::DrawIcon(16);
    EXPECT_EQ(Mismatches(Decode(artgen::WriteGif(tree), "GIF"), tree), 0);
    EXPECT_EQ(Mismatches(Decode(artgen::WritePng(icon32), "PNG"), icon32), 0);
    EXPECT_EQ(Mismatches(Decode(artgen::WritePng(icon16), "PNG"), icon16), 0);

    const artgen::Bytes ico = artgen::WriteIco({&icon32, &icon16});
    QByteArray data(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ICO");
    EXPECT_EQ(Mismatches(reader.read(), icon32), 0);
    ASSERT_TRUE(reader.jumpToNextImage());
    EXPECT_EQ(Mismatches(reader.read(), icon16), 0);
}

TEST(Artwork, IconHasSixteenColoursInEachSize) {
    for (const int size : {32, 16}) {
        const artgen::Canvas icon = artgen::DrawIcon(size);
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
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    const auto& picture = Control<QLabel>(form, QStringLiteral("Picture1"));
    EXPECT_EQ(picture.pixmap().size(), QSize(160, 120));
}

}  // namespace
}  // namespace pelko::testing
